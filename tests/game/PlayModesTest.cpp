// The three ways to play through the real game on the sample pack: the
// clock each starts with and what it shows, whether the time runs out, what
// a quick series of misses costs, that the watch needs a clock, and that a
// won game pays the same in every mode and says which mode it was won in.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameSessionSupport.h"
#include "game/WonScene.h"
#include "services/IServiceProgressLocation.h"
#include "services/PlayerSettings.h"

using namespace game_session;

namespace {

struct ModeCase {
    const char* name;
    PlayMode mode;
    // What the clock shows at the start ("%d" stands for the count to find).
    const char* clockAtStart;
    const char* plate;
    // The clock runs out after this many seconds of play; 0: never.
    int timeOutAfter;
    // Seconds each of ten misses 0.2 s apart costs.
    std::vector<int> seriesCosts;
};

void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

const ModeCase kModes[] = {
    {"normal", PlayMode::NORMAL, "02 : 00", "Normal", 120, {0, 0, 0, 0, 0, 0, 0, 0, 30, 30}},
    {"relaxed", PlayMode::RELAXED, "0 / %d", "Relaxed", 0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    {"expert", PlayMode::EXPERT, "01 : 30", "Expert", 90, {0, 0, 0, 0, 15, 20, 25, 30, 30, 30}},
};

class PlayModes : public GameSession, public ::testing::WithParamInterface<ModeCase> {
protected:
    void startIn(PlayMode mode) {
        ASSERT_TRUE(PlayerSettings::session()->setMode(mode));
        ASSERT_NO_FATAL_FAILURE(startGame());
        ASSERT_EQ(controller()->getRules().mode, mode);
    }
    std::string expectedClock(const char* pattern) const {
        char text[32];
        std::snprintf(text, sizeof text, pattern, controller()->getCountToFind());
        return text;
    }
    std::string plateText() const {
        return textOfNode(game()->getFrame()->getChildByPath(contract::frame::kPlayMode));
    }
};

TEST_P(PlayModes, TheClockStartsShowsAndRunsOutAsTheModeSays) {
    const ModeCase& c = GetParam();
    startIn(c.mode);
    EXPECT_EQ(clockText(), expectedClock(c.clockAtStart));
    EXPECT_EQ(plateText(), c.plate);
    if (c.timeOutAfter == 0) {
        // No clock: five minutes later nothing has run out, and a find
        // moves the count the clock shows.
        seconds(300.f);
        EXPECT_TRUE(controller()->isRunning());
        EXPECT_FALSE(modals->isOpenedAny());
        EXPECT_EQ(clockText(), expectedClock(c.clockAtStart));
        ASSERT_NO_FATAL_FAILURE(findOne());
        EXPECT_EQ(clockText(), "1 / " + std::to_string(controller()->getCountToFind()));
        return;
    }
    seconds(static_cast<float>(c.timeOutAfter) - 1.5f);
    EXPECT_TRUE(controller()->isRunning());
    EXPECT_FALSE(modals->isOpened("TIMER"));
    seconds(2.f);
    EXPECT_EQ(controller()->getTimeLeft(), 0);
    EXPECT_TRUE(modals->isOpened("TIMER")) << "the offer at 0 seconds";
}

TEST_P(PlayModes, AQuickSeriesOfMissesCostsAsTheModeSays) {
    const ModeCase& c = GetParam();
    setTools(TypeTool::TIMER, 2);
    startIn(c.mode);
    // Two watches first, where there is a clock to wind: the whole series
    // then fits on it, even on the expert's short one.
    controller()->tryUseWatchTool();
    controller()->tryUseWatchTool();
    const engine::Vec2 spot = emptySpot();
    seconds(2.f);
    EXPECT_EQ(miss(static_cast<int>(c.seriesCosts.size()), 0.2f, spot), c.seriesCosts);
    // Each miss that costs sounds; a free one is silent (a play without a
    // clock has no time a cost could show on).
    const std::vector<std::string> effects = audio->effectPaths();
    const auto sounded = std::count(effects.begin(), effects.end(), std::string("music/effects/game_scene/click_miss.mp3"));
    EXPECT_EQ(sounded, std::count_if(c.seriesCosts.begin(), c.seriesCosts.end(), [](int rule) { return rule > 0; }));
    // A pause of more than a second starts the series again.
    EXPECT_EQ(miss(1, 1.5f, spot), (std::vector<int>{0}));
}

TEST_P(PlayModes, AWatchWindsOnlyAClockThatCountsDown) {
    const ModeCase& c = GetParam();
    setTools(TypeTool::TIMER, 2);
    startIn(c.mode);
    const int before = controller()->getTimeLeft();
    EXPECT_EQ(controller()->tryUseWatchTool(), c.timeOutAfter != 0);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), c.timeOutAfter != 0 ? 1 : 2);
    EXPECT_EQ(controller()->getTimeLeft() > before, c.timeOutAfter != 0);
}

TEST_P(PlayModes, AWonGamePaysTheSameAndItsResultNamesTheMode) {
    const ModeCase& c = GetParam();
    startIn(c.mode);
    auto progress = ServiceLocator::Instance()->getServiceProgressLocation();
    // What a pass of a fresh harbour pays, whatever the mode.
    ASSERT_EQ(progress->getAwardPoint("harbour"), 50);
    const int coins = progress->getAwardMoneyForPassLocation("harbour");
    seconds(3.f);
    findAll();
    seconds(1.f);
    WonScene* result = running<WonScene>();
    ASSERT_NE(result, nullptr);
    engine::Node& root = *result->getChildren().front();
    EXPECT_EQ(progress->getCountPointByLocation("harbour"), 50);
    EXPECT_EQ(progress->getCountStar("harbour"), 0);
    EXPECT_EQ(textOfNode(root.getChildByPath("panel_win_points.point")), "50,00");
    EXPECT_EQ(textOfNode(root.getChildByPath("panel_win_monet.point_count")), std::to_string(coins));
    EXPECT_EQ(textOfNode(root.getChildByName(contract::won::kPlayMode)), std::string("Way to play: ") + c.plate);
}

INSTANTIATE_TEST_SUITE_P(EachMode, PlayModes, ::testing::ValuesIn(kModes),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameSession, AModeChosenDuringAGameTakesEffectAtTheNextGame) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    ASSERT_TRUE(PlayerSettings::session()->setMode(PlayMode::RELAXED));
    EXPECT_EQ(controller()->getRules().mode, PlayMode::NORMAL);
    seconds(5.f);
    EXPECT_EQ(controller()->getTimeLeft(), 115) << "this game's clock runs on";
    ASSERT_NO_FATAL_FAILURE(startGame());
    EXPECT_EQ(controller()->getRules().mode, PlayMode::RELAXED);
    EXPECT_EQ(clockText(), "0 / " + std::to_string(controller()->getCountToFind()));
}

}  // namespace
