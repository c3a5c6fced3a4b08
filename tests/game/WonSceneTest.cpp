// The result scene on the sample pack: the pass it records, the numbers its
// panels show and the order they appear in on the engine clock.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "services/ControllerApp.h"
#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/WonScene.h"
#include "headless/HeadlessBackends.h"
#include "services/IServiceProgressLocation.h"
#include "services/ProgressLocationDB.h"
#include "support/TestSupport.h"

namespace {

// One 60 Hz frame in seconds, so 30 steps of it make half a second on the engine clock.
constexpr float kFrame = 1.f / 60.f;

// Each test gets its own fixture with an in-memory store and a manual clock, so progress written
// by one test does not reach the next. The usual sequence is setProgress(), then run(), then
// checks on the returned layer.
class WonSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Device::setLanguage("en");
        services_test::installMemoryStore();
        services_test::installManualClock();
        // The fixture keeps a share of the recorder it installs, so a test can read back the
        // played effects or clear them.
        audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio);
        DataGame::Instance();
        // WonScene's constructor takes only a callback and no location name. The progress written
        // and checked below is therefore kept under the name given here.
        ControllerApp::getInstance()->goGame("harbour");
    }
    // Runs while the fixture is still alive, which matters because the layer's callback captures
    // it. After the table test this is a second destroyInstance() in a row.
    void TearDown() override { engine::Director::destroyInstance(); }

    // Sets the state before the pass, so it must come before run(), which records the pass. Points
    // count towards the next star and are not a running total.
    void setProgress(int stars, int points) {
        ProgressLocationDB::getInstance()->setCountStar("harbour", stars);
        ProgressLocationDB::getInstance()->setCountPointProgressByLocation("harbour", points);
    }
    // Brings the scene to frame 0 of its reveal. A failed init() is only reported here, since
    // gtest's ASSERT macros cannot be used in a function that returns a value.
    std::shared_ptr<WonScene> run() {
        auto scene = engine::Scene::create();
        auto layer = std::make_shared<WonScene>([this] { ++leaves; });
        EXPECT_TRUE(layer->init());
        scene->addChild(layer);
        engine::Director::getInstance()->runWithScene(scene);
        // A step of zero time lets the director take up the scene without moving the reveal
        // forward.
        engine::Director::getInstance()->step(0.f);
        return layer;
    }
    // A missing node, or one that is not a Text, gives a marker holding the path. The comparison
    // then fails with a readable message instead of a null dereference.
    static std::string text(engine::Node& root, const std::string& path) {
        auto* t = dynamic_cast<engine::ui::Text*>(root.getChildByPath(path));
        return t ? t->getString() : "<missing " + path + ">";
    }
    // The pictures of the star places, left to right, and the partial star's share.
    struct Stars {
        std::vector<std::string> pictures;
        // Stays at -1 when no star carries shader state, the same value the case table uses for
        // "no partial star".
        float percent = -1.f;
        bool openTextureBound = false;
    };
    static Stars stars(engine::Node& root) {
        Stars out;
        // Pictures are collected in child order, and children that are not sprites are skipped.
        for (const auto& child : root.getChildByName(contract::won::kPanelInfoStar)->getChildren()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (!sprite) continue;
            out.pictures.push_back(sprite->getTexture()->getKey());
            // Shader state marks the partial star. Its own texture is still the closed picture,
            // while the open one reaches the shader as img_star_open, so both have to be checked.
            if (auto& state = sprite->getShaderState()) {
                EXPECT_EQ(state->getProgram()->getFragmentPath(), "shaders/menu/custom.frag");
                out.percent = state->find("percent")->values[0];
                const auto* open = state->find("img_star_open");
                out.openTextureBound =
                    open && open->texture && open->texture->getKey() == "menu/data/star.png";
            }
        }
        return out;
    }

    std::shared_ptr<engine::RecordingAudioEngine> audio;
    // Counts the calls of the scene's leave callback.
    int leaves = 0;
};

TEST_F(WonSceneTest, PanelsShowTheAwardBeforeThePassAndTheStarsAfterIt) {
    const std::string open = "menu/data/star.png", closed = "menu/data/star_close.png";
    struct Case {
        const char* name;
        // State before the pass. The award depends on these stars, so the row that gains a star
        // still pays the two-star 60 points and 50 coins.
        int stars, points;
        // In the first row 24 + 60 = 84 stays below 140. In the second 100 + 60 = 160 passes 140,
        // giving a third star and 20 points carried over. At five stars the points stay at 0.
        int starsAfter, pointsAfter;
        std::vector<std::string> pictures;
        // Points after the pass over the cost of the next star: 84 / 140 = 0.6, or 20 / 170 once
        // the third star is gained.
        float percent;  // -1: no partial star
        const char* pointsText;
        // What the next star still lacks after the pass: 140 - 84 = 56, or 170 - 20 = 150. With
        // five stars it is 0.
        const char* restText;
        const char* coinsText;
    };
    // Harbour at two stars: a pass gives 60 points and 50 coins; the third
    // star takes 140 points, the fourth 170.
    const Case cases[] = {
        {"no star gained", 2, 24, 2, 84, {open, open, closed, closed, closed}, 0.6f, "60,00", "56", "50"},
        {"a star gained",
         2,
         100,
         3,
         20,
         {open, open, open, closed, closed},
         20.f / 170.f,
         "60,00",
         "150",
         "50"},
        {"five stars", 5, 0, 5, 0, {open, open, open, open, open}, -1.f, "75,00", "0", "60"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setProgress(c.stars, c.points);
        auto layer = run();
        // Stops the test before front() is called on an empty child list.
        ASSERT_EQ(layer->getChildrenCount(), 1u);
        engine::Node& root = *layer->getChildren().front();

        auto progress = ServiceLocator::Instance()->getServiceProgressLocation();
        EXPECT_EQ(progress->getCountStar("harbour"), c.starsAfter);
        EXPECT_EQ(progress->getCountPointByLocation("harbour"), c.pointsAfter);

        const Stars shown = stars(root);
        EXPECT_EQ(shown.pictures, c.pictures);
        EXPECT_FLOAT_EQ(shown.percent, c.percent);
        if (c.percent >= 0.f) { EXPECT_TRUE(shown.openTextureBound); }

        EXPECT_EQ(text(root, "panel_win_points.point"), c.pointsText);
        EXPECT_EQ(text(root, "panel_win_points.txt"), "Points won");
        EXPECT_EQ(text(root, "panel_point_next_star.txt_0"), c.restText);
        EXPECT_EQ(text(root, "panel_point_next_star.txt_a"), "star:");
        EXPECT_EQ(text(root, "panel_win_monet.point_count"), c.coinsText);
        EXPECT_EQ(text(root, "panel_win_monet.txt"), "Prize");
        // SetUp() runs once for the whole table, so each case drops the director itself and the
        // next run() starts with a new one.
        engine::Director::destroyInstance();
    }
}

TEST_F(WonSceneTest, PassQueuesItsAwardsForTheMenu) {
    setProgress(2, 100);  // gains the third star: coins and crystals
    auto* app = ControllerApp::getInstance();
    run();
    // One deferred entry for the coins and one for the crystals.
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::MENU), 2u);
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::GAME), 0u);
}

TEST_F(WonSceneTest, PanelsAppearInOrderOnTheEngineClock) {
    setProgress(1, 0);
    auto layer = run();
    engine::Node& root = *layer->getChildren().front();
    // Listed in the expected order of appearance. The first four are the popping panels, and the
    // button comes last so that i < 4 leaves it out of the scale checks.
    const std::vector<std::string> panels = {"panel_info_star", "panel_point_next_star", "panel_win_monet",
                                             "panel_win_points", "go_menu"};
    std::map<std::string, int> shownAt;  // frame of first visibility
    float peak[4] = {};
    // Sampling comes before the step, so index n means n frames have passed and 0 is the state
    // run() left. 240 frames are four seconds, well past the button at 150.
    for (int frame = 0; frame <= 240; ++frame) {
        for (size_t i = 0; i < panels.size(); ++i) {
            engine::Node* node = root.getChildByName(panels[i]);
            if (node->isVisible() && !shownAt.count(panels[i])) shownAt[panels[i]] = frame;
            if (i < 4) peak[i] = std::max(peak[i], node->getScale());
        }
        engine::Director::getInstance()->step(kFrame);
    }
    // Half a second apart, each popping to three times its size and back;
    // the button after the five steps.
    EXPECT_EQ(shownAt, (std::map<std::string, int>{{"panel_info_star", 0},
                                                   {"panel_point_next_star", 30},
                                                   {"panel_win_monet", 60},
                                                   {"panel_win_points", 90},
                                                   {"go_menu", 150}}));
    for (size_t i = 0; i < 4; ++i) {
        // The scale is sampled once a frame, so the true peak can fall between two samples; hence
        // the tolerance.
        EXPECT_NEAR(peak[i], 3.f, 0.1f) << panels[i];
        EXPECT_FLOAT_EQ(root.getChildByName(panels[i])->getScale(), 1.f) << panels[i];
    }
    EXPECT_EQ(audio->effectPaths(), (std::vector<std::string>{"music/effects/common/you_win_handled.mp3"}));
}

TEST_F(WonSceneTest, MenuButtonLeavesOnReleaseOnly) {
    setProgress(0, 0);
    auto layer = run();
    engine::Node& root = *layer->getChildren().front();
    auto* button = dynamic_cast<engine::ui::Button*>(root.getChildByName(contract::won::kGoMenu));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTitleText(), "Onwards!");
    auto* director = engine::Director::getInstance();
    auto& events = director->getEventDispatcher();
    // The button's anchor point in world space, taken once and used for the taps before and after
    // the reveal.
    const engine::Vec2 at = button->convertToWorldSpaceAR(engine::Vec2::ZERO);
    // Hidden until the reveal is over: a tap goes nowhere.
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, at);
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, at);
    EXPECT_EQ(leaves, 0);
    // The button shows at frame 150, so 160 steps take it past the reveal. The recorder is then
    // cleared to leave only the tap's sound for the last check.
    for (int i = 0; i < 160; ++i) director->step(kFrame);
    audio->clear();

    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, at);
    // A tenth of a second for the press to shrink the button to 0.8. After the release the scale
    // must be back at 1 without another step.
    for (int i = 0; i < 6; ++i) director->step(kFrame);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, at);
    EXPECT_EQ(leaves, 1);
    EXPECT_FLOAT_EQ(button->getScale(), 1.f);
    EXPECT_EQ(audio->effectPaths(), (std::vector<std::string>{"music/effects/sound_in_location.mp3"}));
}

TEST_F(WonSceneTest, RussianPlayerGetsTheRussianBanner) {
    // Replaces the fixture's English after DataGame::Instance() has run but before the scene is
    // built.
    engine::Device::setLanguage("ru");
    setProgress(0, 0);
    auto layer = run();
    auto* banner = dynamic_cast<engine::Sprite*>(layer->getChildren().front()->getChildByName("you_won_txt"));
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(banner->getTexture()->getKey(), "won/you_won_ru.png");
}

TEST_F(WonSceneTest, WithoutItsLayoutTheWinIsStillRecordedAndThePlayerGoesOn) {
    // A language whose result layout is missing from the pack.
    test_support::TempDir overlay;
    std::ifstream in(std::string(LUMIVALE_PACK) + "/lang/en.xml");
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string table((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string from = "value=\"won/won_scene.csb\"";
    // Without a match, replace() below would be given npos and throw.
    ASSERT_NE(table.find(from), std::string::npos);
    table.replace(table.find(from), from.size(), "value=\"won/missing.csb\"");
    overlay.write("lang/en.xml", table);
    // The overlay is listed first so that its en.xml is found before the pack's, while other files
    // still come from the pack.
    engine::FileUtils::getInstance().setSearchPaths({overlay.path().string(), LUMIVALE_PACK});
    test_support::LogCapture log;

    setProgress(0, 0);
    // Built by hand because run() expects init() to succeed.
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<WonScene>([this] { ++leaves; });
    EXPECT_FALSE(layer->init());
    // The layer is added even though init() failed, since the leave callback is expected once the
    // scene runs.
    scene->addChild(layer);
    engine::Director::getInstance()->runWithScene(scene);
    engine::Director::getInstance()->step(kFrame);
    EXPECT_EQ(leaves, 1);
    // A pass from zero stars and zero points earns 50 points, recorded although no panel could be
    // shown.
    EXPECT_EQ(ServiceLocator::Instance()->getServiceProgressLocation()->getCountPointByLocation("harbour"),
              50);
    EXPECT_NE(log.find(engine::LogLevel::Error, {"won/missing.csb"}), nullptr);
}

}  // namespace
