// What a player sees and where a round can lead, through the real scenes on
// the sample pack: a find's flight to its cell, the card of a lost round and
// its two ways, the first game's guide.
#include <gtest/gtest.h>

#include "GameSessionSupport.h"
#include "app/MenuScene.h"
#include "core/Constants.h"
#include "engine/storage/SettingsStore.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/FirstGameGuide.h"
#include "game/GameFeedback.h"
#include "game/SpriteView.h"
#include "services/IServiceLocationEnergy.h"
#include "services/IServiceProgressLocation.h"

using namespace game_session;

namespace {

// Plays rounds through the session fixture's scenes and checks both what is drawn and where the
// round leads. The fixture's helpers read the live view tree again on each call, so they follow
// scene changes, but those that go through the game need startGame() to have run. Tests drive the
// round with taps and then step frames or seconds, because effects and scene changes need time to
// show. The path to a lost round is shared: a table of button and energy cases runs one test over
// each way out of the loss card.
class PlayFeedback : public GameSession {
protected:
    // Counts only active sprites, because n++ is reached after the cast and isActive() have
    // passed. With views inactive, active, active, listed(1) is the third view; with too few
    // active ones the result is null.
    SpriteView* listed(size_t i) const {
        size_t n = 0;
        for (const auto& v : game()->getView()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); s && s->isActive() && n++ == i) return s;
        return nullptr;
    }
    engine::Node* top() const { return GameFeedback::topLayer(*game()->getFrame()); }
    // Looks only at the running scene's direct children, so a menu nested deeper would not count.
    bool inMenu() const {
        for (const auto& c : director()->getRunningScene()->getChildren())
            if (dynamic_cast<MenuScene*>(c.get())) return true;
        return false;
    }
    // A fatal assertion in here ends only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop their own test as well.
    void loseRound() {
        setTools(TypeTool::TIMER, 0);
        runOutOfTime();
        ASSERT_TRUE(modals->isOpened("TIMER"));
        // Declining the offer of more time is what turns the expired clock into a lost round.
        tapWindow("TIMER", "cancel");
        frames(2);
        ASSERT_TRUE(modals->isOpened("LOSS_CARD"));
    }
};

TEST_F(PlayFeedback, AFindFliesToItsCellWhichMarksItOffAndTheNextObjectIsListedAtOnce) {
    ASSERT_NO_FATAL_FAILURE(startGame());
    SpriteView* object = listed(0);
    ASSERT_NE(object, nullptr);
    engine::Node* entry = object->getInterfaceEqual()->getContent().get();
    // Measured before the tap, so the landing point is compared with the cell as it stood when the
    // object was still listed.
    const engine::Vec2 cell = centre(entry);
    const int found = controller()->getCountFound();
    tapAt(centre(object->getButton()));
    frames(1);
    EXPECT_EQ(controller()->getCountFound(), found + 1) << "the find counts at once";
    EXPECT_FALSE(object->getButton()->isVisible());
    engine::Node* flight = top()->getChildByName(GameFeedback::kFlight);
    ASSERT_NE(flight, nullptr) << "the object flies";
    EXPECT_GT(flight->getScale(), 0.f);
    EXPECT_EQ(entry->getChildByName(GameFeedback::kFoundMark), nullptr) << "not marked before it lands";
    // Just before landing it is nearly there; then it is gone and the cell marked.
    seconds(GameFeedback::kFlightSeconds - 3 * kFrame);
    // With the frame already run after the tap, about two frames of flight remain here, and the
    // four frames below carry it past the end. This check also guards the older flight pointer
    // before it is read; after the landing the node is looked up by name only.
    ASSERT_NE(top()->getChildByName(GameFeedback::kFlight), nullptr);
    EXPECT_LT(centre(flight).distance(cell), 40.f);
    seconds(4 * kFrame);
    EXPECT_EQ(top()->getChildByName(GameFeedback::kFlight), nullptr);
    EXPECT_NE(entry->getChildByName(GameFeedback::kFoundMark), nullptr) << "the cell marks it off";
    // The queue's next object took the cell when the find counted.
    SpriteView* next = nullptr;
    // The successor is recognised by its cell: an active sprite with the same grid number as the
    // found one.
    for (const auto& v : game()->getView()->getObjectViews())
        if (auto* s = dynamic_cast<SpriteView*>(v.get());
            s && s->isActive() && s->getInterfaceEqual()->getNumInGrid() == object->getInterfaceEqual()->getNumInGrid())
            next = s;
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, object);
    // The cell never shows both legibly: the next one comes in as the found
    // one goes, and stands alone at the end.
    engine::Node* incoming = next->getInterfaceEqual()->getContent().get();
    // The two entries must be separate nodes, or the loop below would compare a node's opacity
    // with itself.
    ASSERT_NE(incoming, entry);
    for (int i = 0; i < 150; ++i) {
        frames(1);
        // 128 is about half of 255. An incoming entry at 200 requires the old one to be below 128
        // or hidden; at 100 it requires nothing yet.
        if (incoming->getOpacity() > 128 && entry->isVisible()) {
            ASSERT_LT(entry->getOpacity(), 128) << "two entries over each other at frame " << i;
        }
    }
    EXPECT_EQ(incoming->getOpacity(), 255);
    EXPECT_TRUE(entry->getOpacity() == 0 || !entry->isVisible());
}

// One row of the loss card's table. The name becomes the test's suffix, and the button is the node
// name to tap, not the title the player reads.
struct LossWay {
    const char* name;
    const char* button;
    int energy;  // the player's energy when the card shows
    // Each row below sets one of these, which selects the block of expectations that runs.
    bool toMenu, newGame, offer;
};

// Takes the parameter through WithParamInterface because the fixture already brings in gtest's
// Test base; TestWithParam would add a second one.
class LossCardWays : public PlayFeedback, public ::testing::WithParamInterface<LossWay> {};

TEST_P(LossCardWays, TheCardOfALostRoundOffersTheMenuAndTryingAgainByTheMenusRules) {
    const LossWay& way = GetParam();
    ASSERT_NO_FATAL_FAILURE(startGame());
    // One find before the loss gives the card a count other than zero and makes the closing check
    // on points meaningful.
    tapAt(centre(listed(0)->getButton()));
    frames(2);
    ASSERT_NO_FATAL_FAILURE(loseRound());
    EXPECT_EQ(windowText("LOSS_CARD", "txt_found"), "Found 1 of " + std::to_string(controller()->getCountToFind()));
    EXPECT_EQ(windowTitle("LOSS_CARD", "ok"), "Try again");
    EXPECT_EQ(windowTitle("LOSS_CARD", "cancel"), "Menu");
    engine::Node* stars = windowNode("LOSS_CARD", "stars");
    ASSERT_NE(stars, nullptr);
    ASSERT_FALSE(stars->getChildren().empty());
    EXPECT_EQ(stars->getChildren().front()->getChildren().size(), 5u) << "the location's five star places";

    auto energy = ServiceLocator::Instance()->getServiceLocationEnergy();
    const int cost = energy->getEnergyForLocation("harbour");
    // addEnergy() takes a difference, so the target less the present amount lands on the row's
    // value: from 80, a row of 50 adds -30.
    user->addEnergy(way.energy - user->getEnergy());
    // Kept only to compare addresses; it is not dereferenced once the round has been replaced.
    GameController* before = controller();
    tapWindow("LOSS_CARD", way.button);
    frames(2);
    seconds(1.f);
    if (way.toMenu) {
        EXPECT_TRUE(inMenu());
        EXPECT_EQ(user->getEnergy(), way.energy) << "the menu costs nothing";
    }
    if (way.newGame) {
        seconds(2.5f);
        ASSERT_NE(game(), nullptr);
        EXPECT_NE(controller(), before) << "a new round";
        EXPECT_EQ(controller()->getCountFound(), 0);
        EXPECT_EQ(user->getEnergy(), way.energy - cost) << "the energy is spent once";
        EXPECT_EQ(ControllerApp::getInstance()->getIdLocation(), "harbour");
    }
    if (way.offer) {
        // The energy offer uses the same window name as the offer of more time that loseRound()
        // declined.
        EXPECT_TRUE(modals->isOpened("TIMER")) << "the menu's energy offer";
        EXPECT_EQ(user->getEnergy(), way.energy);
        tapWindow("TIMER", "menu");
        seconds(1.5f);
        EXPECT_TRUE(modals->isOpened("LOSS_CARD")) << "the card comes back when the offer closes";
    }
    EXPECT_EQ(ServiceLocator::Instance()->getServiceProgressLocation()->getCountPointByLocation("harbour"), 0)
        << "a lost round records nothing";
}

// The node names do not follow the titles: "cancel" is the button titled Menu, while "menu" is the
// cross. The two "ok" rows differ only in energy, 50 against 0, which decides between a new round
// and the offer.
INSTANTIATE_TEST_SUITE_P(Ways, LossCardWays,
                         ::testing::Values(LossWay{"Menu", "cancel", 50, true, false, false},
                                           LossWay{"Cross", "menu", 50, true, false, false},
                                           LossWay{"TryAgain", "ok", 50, false, true, false},
                                           LossWay{"TryAgainShort", "ok", 0, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlayFeedback, TheFirstGamesGuideShowsOnceAndATapDuringItStillFinds) {
    // The permission is static and another test here turns it off, so this one first makes sure it
    // is on.
    ASSERT_TRUE(FirstGameGuide::isAllowed());
    ASSERT_NO_FATAL_FAILURE(startGame());
    auto guide = game()->getView()->getGuide();
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getHint(), FirstGameGuide::Hint::Panel);
    EXPECT_NE(top()->getChildByName(FirstGameGuide::kNodeName), nullptr);
    // Already stored while the first hint is up, so the guide counts as shown before the player
    // has gone through it.
    EXPECT_TRUE(engine::Settings::get().getBoolForKey(Constants::getKeyGuideShown(), false));

    // A tap on an object during a hint finds it and moves the guide on.
    tapAt(centre(listed(0)->getButton()));
    frames(2);
    EXPECT_EQ(controller()->getCountFound(), 1);
    EXPECT_EQ(guide->getHint(), FirstGameGuide::Hint::Picture);
    tapAt({5.f, 5.f});
    frames(2);
    EXPECT_EQ(guide->getHint(), FirstGameGuide::Hint::Clock);
    tapAt({5.f, 5.f});
    frames(2);
    EXPECT_EQ(guide->getHint(), FirstGameGuide::Hint::None);
    EXPECT_EQ(top()->getChildByName(FirstGameGuide::kNodeName), nullptr);

    // The next game has none.
    auto* app = ControllerApp::getInstance();
    app->changeScene(app->makeGameScene());
    seconds(2.5f);
    ASSERT_NE(game(), nullptr);
    EXPECT_EQ(game()->getView()->getGuide(), nullptr);
}

TEST_F(PlayFeedback, AScriptedSessionShowsNoGuideUnlessItAsks) {
    // Must come before startGame(), since the guide is already in place when that returns.
    FirstGameGuide::setAllowed(false);
    ASSERT_NO_FATAL_FAILURE(startGame());
    EXPECT_EQ(game()->getView()->getGuide(), nullptr);
    EXPECT_FALSE(engine::Settings::get().getBoolForKey(Constants::getKeyGuideShown(), false))
        << "a guide not shown is still due";
}

}  // namespace
