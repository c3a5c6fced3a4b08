// A game on the sample pack running out of time: misses that cost time, the
// offer at 0 seconds and each way out of it.
#include <gtest/gtest.h>

#include "game/GameFeedback.h"

#include <functional>

#include "GameSessionSupport.h"
#include "app/MenuScene.h"
#include "engine/scene/Label.h"
#include "services/IServiceProgressLocation.h"

using namespace game_session;

namespace {

class GameTimeOut : public GameSession {
protected:
    // Counts marks that are direct children of the game and whose last child is a label reading
    // "-30". The empty check must come before back(), which needs at least one child.
    int penaltyMarks() const {
        int n = 0;
        for (const auto& c : game()->getChildren())
            if (c->getName() == GameFeedback::kPenaltyMark && !c->getChildren().empty())
                if (auto* label = dynamic_cast<engine::Label*>(c->getChildren().back().get());
                    label && label->getString() == "-30")
                    ++n;
        return n;
    }
};

// Follows the miss counter through three series: quick misses that start to cost, slow ones that
// stay free, and quick ones again.
TEST_F(GameTimeOut, AFastSeriesOfMissesCostsThirtySecondsFromItsNinthMiss) {
    startGame();
    EXPECT_EQ(clockText(), "02 : 00");
    // Found once and used for all the series, so each tap lands on the same free point.
    const engine::Vec2 spot = emptySpot();
    seconds(2.f);
    EXPECT_EQ(miss(10, 0.2f, spot), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 0, 30, 30}));
    EXPECT_EQ(penaltyMarks(), 2) << "each costly miss shows its mark";
    // Twelve frames are 0.2 s, enough for the first mark to go while the second still shows.
    frames(12);
    EXPECT_EQ(penaltyMarks(), 1) << "the older one has made way for the newer";
    EXPECT_EQ(audio->callsOf(engine::AudioCall::Op::PlayEffect).back().path,
              "music/effects/game_scene/click_miss.mp3");
    EXPECT_EQ(clockText(), BaseFormatter().getTime(controller()->getTimeLeft()));
    // A pause of more than a second starts a new series.
    EXPECT_EQ(miss(9, 1.5f, spot), (std::vector<int>(9, 0)));
    // The last slow miss already counts as the first of this series, so the eighth quick one is
    // its ninth and costs 30.
    EXPECT_EQ(miss(8, 0.1f, spot), (std::vector<int>{0, 0, 0, 0, 0, 0, 0, 30}));
}

// Separates the two steps of running out: a miss may bring the clock to 0, but only the following
// tick stops the game and opens the offer.
TEST_F(GameTimeOut, AMissNeverEndsTheGameTheNextTickDoesOnce) {
    setTools(TypeTool::TIMER, 0);
    startGame();
    const engine::Vec2 spot = emptySpot();
    seconds(2.f);
    miss(8, 0.1f, spot);
    ASSERT_EQ(miss(3, 0.1f, spot), (std::vector<int>{30, 30, 30}));
    // 120 s less about three of play and 90 of misses: the next one empties the clock.
    ASSERT_GT(controller()->getTimeLeft(), 0);
    ASSERT_LT(controller()->getTimeLeft(), 30);
    // About 27 s are left and the miss costs 30, so the clock has to stop at 0 and not go below
    // it.
    tapAt(spot);
    EXPECT_EQ(controller()->getTimeLeft(), 0);
    EXPECT_EQ(clockText(), "00 : 00");
    EXPECT_TRUE(controller()->isRunning());
    EXPECT_FALSE(modals->isOpened("TIMER"));

    // 63 frames, a little over a second, so that a whole one-second tick falls inside the wait.
    seconds(1.05f);
    EXPECT_FALSE(controller()->isRunning());
    EXPECT_TRUE(modals->isOpened("TIMER"));
    // Closing the window by force answers nothing. Three more seconds at 0 must not raise a second
    // offer.
    modals->closeAll();
    seconds(3.f);
    EXPECT_FALSE(modals->isOpenedAny());
    EXPECT_EQ(controller()->getTimeLeft(), 0);
}

// Checks both sides of the warning limit: 30 is still normal and 29 warns. The sound belongs to 23
// alone.
TEST_F(GameTimeOut, ClockWarnsBelowThirtySecondsAndSoundsAtTwentyThree) {
    startGame();
    // Steps frame by frame to stop on the very frame where 30 is reached, so the whole seconds
    // waited below land on exact values.
    for (int i = 0; i < 200 * 60 && controller()->getTimeLeft() > 30; ++i) frames(1);
    EXPECT_EQ(clockText(), "00 : 30");
    EXPECT_FALSE(clockWarns());
    // Emptied here so that the list checked at 23 holds only what played since 30.
    audio->clear();
    seconds(1.f);
    EXPECT_EQ(clockText(), "00 : 29");
    EXPECT_TRUE(clockWarns());
    seconds(6.f);
    EXPECT_EQ(clockText(), "00 : 23");
    EXPECT_EQ(audio->effectPaths(), (std::vector<std::string>{"music/effects/sound_on_end_time.mp3"}));

    // A watch takes the clock above 23 and out of the warning; reaching 23
    // again sounds again.
    seconds(3.f);
    // Three seconds past 23 leave 20, and the watch adds 59, which gives the 79 expected below.
    setTools(TypeTool::TIMER, 1);
    tap(control()->getChildByName(contract::game_interface::kWatch));
    EXPECT_EQ(controller()->getTimeLeft(), 79);
    seconds(1.f);
    EXPECT_FALSE(clockWarns());
    // Emptied again, so the one sound expected at the end must come from the second time the clock
    // reaches 23.
    audio->clear();
    // One second has gone since 79, so 78 less 55 is 23 again.
    seconds(55.f);
    EXPECT_EQ(clockText(), "00 : 23");
    EXPECT_TRUE(clockWarns());
    EXPECT_EQ(audio->effectPaths(), (std::vector<std::string>{"music/effects/sound_on_end_time.mp3"}));
}

// With a watch owned the offer's button reads "USE" and works on the spot, without a visit to the
// store.
TEST_F(GameTimeOut, WithTwoWatchesTheOfferSpendsOneAndTheGameRunsOn) {
    setTools(TypeTool::TIMER, 2);
    startGame();
    runOutOfTime();
    ASSERT_TRUE(modals->isOpened("TIMER"));
    EXPECT_EQ(windowTitle("TIMER", "ok"), Translator::getInstance()->t("USE"));
    EXPECT_FALSE(controller()->isRunning());

    tapWindow("TIMER", "ok");
    EXPECT_FALSE(modals->isOpenedAny());
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 1);
    // The clock stood at 0, so the 59 s of the watch are all there is.
    EXPECT_EQ(controller()->getTimeLeft(), 59);
    EXPECT_TRUE(controller()->isRunning());
    EXPECT_EQ(textOfNode(control()->getChildByPath("watch.txt")), "1");
    seconds(1.f);
    EXPECT_EQ(clockText(), "00 : 58");
}

TEST_F(GameTimeOut, WithoutAWatchAPurchaseInTheLocationStoreContinuesTheSameGame) {
    setTools(TypeTool::TIMER, 0);
    // Crystals enough for the purchase further down.
    user->addCountCurrencyByType(TypeCurrency::CRYSTALL, 1000, false);
    startGame();
    // Kept only to compare addresses later: the same controller after the purchase means that the
    // game was not started anew.
    GameController* const playing = controller();
    runOutOfTime();
    ASSERT_TRUE(modals->isOpened("TIMER"));
    EXPECT_EQ(windowTitle("TIMER", "ok"), Translator::getInstance()->t("Buy!"));

    tapWindow("TIMER", "ok");
    // Half a second for the offer to give way to the store.
    seconds(0.5f);
    ASSERT_TRUE(modals->isOpened("STORE_LOCATION"));
    EXPECT_FALSE(modals->isOpened("TIMER"));
    tapWindow("STORE_LOCATION", "right_panel.sale_btn");
    seconds(0.5f);
    EXPECT_FALSE(modals->isOpened("STORE_LOCATION"));
    // Only a lower bound, so the test does not depend on how many watches one purchase brings.
    EXPECT_GE(user->getCountTooolByType(TypeTool::TIMER), 1);
    // The same game, still at 0: the next tick offers the watch just bought.
    EXPECT_EQ(controller(), playing);
    seconds(1.f);
    ASSERT_TRUE(modals->isOpened("TIMER"));
    EXPECT_EQ(windowTitle("TIMER", "ok"), Translator::getInstance()->t("USE"));
    tapWindow("TIMER", "ok");
    EXPECT_EQ(controller()->getTimeLeft(), 59);
    EXPECT_TRUE(controller()->isRunning());
}

TEST_F(GameTimeOut, GivingUpGoesToTheMenuWithNothingRecorded) {
    // One watch is owned so that the last check can show that giving up does not spend it.
    setTools(TypeTool::TIMER, 1);
    startGame();
    auto progress = ServiceLocator::Instance()->getServiceProgressLocation();
    runOutOfTime();
    ASSERT_TRUE(modals->isOpened("TIMER"));
    tapWindow("TIMER", "cancel");
    frames(2);
    ASSERT_TRUE(modals->isOpened("LOSS_CARD")) << "declining shows the card of the lost round";
    tapWindow("LOSS_CARD", "cancel");
    frames(2);
    ASSERT_NE(director()->getRunningScene(), nullptr);
    // The menu is recognised by a MenuScene among the running scene's children.
    bool menu = false;
    for (const auto& c : director()->getRunningScene()->getChildren())
        menu = menu || dynamic_cast<MenuScene*>(c.get());
    EXPECT_TRUE(menu);
    EXPECT_EQ(progress->getCountPointByLocation("harbour"), 0);
    EXPECT_EQ(progress->getCountStar("harbour"), 0);
    // Nothing may be waiting for the menu either; a won game leaves one deferred entry there.
    EXPECT_EQ(ControllerApp::getInstance()->getCountDeferred(ControllerApp::StatusApp::MENU), 0u);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 1);
}

// The watches owned: one gives the use offer, none the buy offer.
class GameTimeOutCross : public GameTimeOut, public ::testing::WithParamInterface<int> {};

// Runs with one watch and with none, so the cross is checked on both forms of the offer. The count
// of watches must come out as it went in.
TEST_P(GameTimeOutCross, TheCrossOnTheOfferDeclinesItAsNoDoes) {
    const int watches = GetParam();
    setTools(TypeTool::TIMER, watches);
    startGame();
    runOutOfTime();
    ASSERT_TRUE(modals->isOpened("TIMER"));
    // The number of effects so far is also the index of the next one, so declined[effects] is the
    // first sound after the tap. The size check below must pass before that index is used.
    const size_t effects = audio->callsOf(engine::AudioCall::Op::PlayEffect).size();
    tapWindow("TIMER", "menu");
    frames(2);
    EXPECT_FALSE(modals->isOpened("TIMER"));
    EXPECT_TRUE(modals->isOpened("LOSS_CARD")) << "the cross declines as No does";
    const auto declined = audio->callsOf(engine::AudioCall::Op::PlayEffect);
    ASSERT_GT(declined.size(), effects);
    EXPECT_EQ(declined[effects].path, "music/effects/common/sound_no.mp3");
    tapWindow("LOSS_CARD", "menu");
    frames(2);
    bool menu = false;
    for (const auto& c : director()->getRunningScene()->getChildren())
        menu = menu || dynamic_cast<MenuScene*>(c.get());
    EXPECT_TRUE(menu) << "the cross gives the game up";
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), watches);
}

INSTANTIATE_TEST_SUITE_P(Offers, GameTimeOutCross, ::testing::Values(1, 0));

}  // namespace

namespace {

// Two detours from the buy offer, the store and the bank, both left without a watch. Each must end
// at the offer again, with the clock still at 0.
TEST_F(GameTimeOut, LeavingTheStoreOrTheBankDuringTheOfferBringsTheOfferBack) {
    setTools(TypeTool::TIMER, 0);
    startGame();
    runOutOfTime();
    ASSERT_TRUE(modals->isOpened("TIMER"));
    tapWindow("TIMER", "ok");
    seconds(0.5f);
    ASSERT_TRUE(modals->isOpened("STORE_LOCATION"));
    tapWindow("STORE_LOCATION", "menu");
    // Longer than the other waits because the offer returns with a later tick of the clock, not
    // with the closing of the store.
    seconds(1.5f);
    ASSERT_TRUE(modals->isOpened("TIMER"));
    EXPECT_EQ(windowTitle("TIMER", "ok"), Translator::getInstance()->t("Buy!"));

    // A bank opened over the offer (to buy crystals, say) brings it back too.
    modals->closeAll();
    // The offer was closed by force just above, so the bank stands alone and the offer seen
    // afterwards was opened anew.
    ASSERT_TRUE(modals->tryOpen("BANK", "MODAL_DATA_BANK"));
    seconds(0.5f);
    tapWindow("BANK", "exit");
    seconds(0.5f);
    EXPECT_FALSE(modals->isOpened("BANK"));
    EXPECT_TRUE(modals->isOpened("TIMER"));
    EXPECT_EQ(controller()->getTimeLeft(), 0);
}

}  // namespace
