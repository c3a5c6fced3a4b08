/*
 * Opens reward windows through the modal service, closes them and steps time to check where they
 * fly, when they close and what they pay. Closing an animated window starts a flight and a fade,
 * and it counts as opened until both end; closeAll and initLayer skip that. Left alone, a reward
 * window starts closing three seconds after opening. The tests share the service, scene and audio
 * record of ModalFixture, and take node pointers after opening, because a closed window has no
 * node.
 */
#include <gtest/gtest.h>

#include "ModalTestSupport.h"
#include "services/CommandAdditionMonet.h"
#include "services/CommandAddtionCrystall.h"
#include "services/PendingAwards.h"
#include "services/StoredChange.h"
#include "services/IUserService.h"
#include "windows/AnimationModalWindow.h"

using namespace modaltest;

namespace {
class AnimationModalWindowTest : public ModalFixture {
protected:
    // Gives the window as its concrete type, so that a test can ask isClosing and tell a window in
    // flight from one merely shown.
    AnimationModalWindow& anim(const std::string& id) const {
        auto* w = dynamic_cast<AnimationModalWindow*>(window(id).get());
        EXPECT_NE(w, nullptr) << id;
        return *w;
    }
    // Builds window data that names the node to fly. An empty name is a valid input and makes the
    // whole window move.
    static std::shared_ptr<DataModalWindow> animating(const std::string& nodeName) {
        DataModals d;
        d.setAnimatedNode(nodeName);
        return data(d);
    }
};

// Half a unit of slack on each axis, since the positions are floats reached by stepping an
// animation.
void expectNear(const engine::Vec2& actual, const engine::Vec2& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.5f);
    EXPECT_NEAR(actual.y, expected.y, 0.5f);
}
}  // namespace

TEST_F(AnimationModalWindowTest, CoinsWithoutATargetFlyToTheBottomRightFadeAndCloseAndASecondCloseIsIgnored) {
    modals_->setAudioEffectOnClose("ANIMATION_WINDOW", "music/effects/coin_effect.mp3");
    modals_->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
    engine::Node* root = window("ANIMATION_WINDOW")->getNode();
    engine::Node* coins = node("ANIMATION_WINDOW", "coins");
    ASSERT_NE(coins, nullptr);
    const engine::Vec2 start = coins->getPosition();
    // With y growing upwards, a full width to the right and a full height down is the bottom
    // right, the fallback when the layout has no target node.
    const engine::Vec2 destination{root->getContentSize().width, -root->getContentSize().height};
    // Drops whatever opening the window played, so the list at the end holds the closing sound
    // alone.
    audio_->clear();

    modals_->close("ANIMATION_WINDOW");
    // close has only started the flight here: the window still counts as opened, and isClosing is
    // what tells the two states apart.
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_TRUE(anim("ANIMATION_WINDOW").isClosing());
    seconds(0.45f);
    EXPECT_GT(coins->getPositionX(), start.x);
    EXPECT_LT(coins->getPositionX(), destination.x);
    // Ignored: the flight goes on from where it is and ends on time.
    modals_->close("ANIMATION_WINDOW");
    // The two waits add up to 0.9 s, enough for one flight. Had the second close restarted it, the
    // coins would have had just 0.45 s and would still be on their way.
    seconds(0.45f);
    expectNear(coins->getPosition(), destination);
    EXPECT_TRUE(modals_->isOpenedAny());
    // Half faded from 255 is about 127, so the bounds of 50 and 200 leave room for a frame more or
    // less.
    frames(3);  // half of the fade-out
    EXPECT_LT(coins->getOpacity(), 200);
    EXPECT_GT(coins->getOpacity(), 50);
    seconds(0.1f);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_FALSE(modals_->isOpenedAny());
    EXPECT_EQ(window("ANIMATION_WINDOW")->getNode(), nullptr);
    // One entry after two calls to close: the ignored one does not play the sound again.
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/effects/coin_effect.mp3"}));
}

TEST_F(AnimationModalWindowTest, CoinsFlyToTheTargetNodeWhenTheLayoutHasOne) {
    modals_->openAnyWay("ANIMATION_WINDOW_CRYSTALL", animating("coins"));
    // Read before closing, as the node is gone once the window has closed. Both positions are
    // compared as they stand, without conversion between parents.
    const engine::Vec2 target = node("ANIMATION_WINDOW_CRYSTALL", "target")->getPosition();
    engine::Node* coins = node("ANIMATION_WINDOW_CRYSTALL", "coins");
    modals_->close("ANIMATION_WINDOW_CRYSTALL");
    seconds(0.9f);
    expectNear(coins->getPosition(), target);
    seconds(0.2f);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW_CRYSTALL"));
}

TEST_F(AnimationModalWindowTest, EnergyRisesToTheTopLeft) {
    modals_->openAnyWay("ANIMATION_WINDOW_ENERGY", animating("coins"));
    engine::Node* root = window("ANIMATION_WINDOW_ENERGY")->getNode();
    engine::Node* coins = node("ANIMATION_WINDOW_ENERGY", "coins");
    modals_->close("ANIMATION_WINDOW_ENERGY");
    seconds(0.9f);
    // Zero across and a full height up is the top left, the opposite vertical direction to the
    // coins.
    expectNear(coins->getPosition(), {0.f, root->getContentSize().height});
    seconds(0.2f);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW_ENERGY"));
}

TEST_F(AnimationModalWindowTest, WithoutAnAnimatedNodeTheWholeWindowMoves) {
    modals_->openAnyWay("ANIMATION_WINDOW_ENERGY", animating(""));
    engine::Node* root = window("ANIMATION_WINDOW_ENERGY")->getNode();
    const float height = root->getContentSize().height;
    modals_->close("ANIMATION_WINDOW_ENERGY");
    seconds(0.9f);
    // No child was named, so the root's own position is what has to reach the top left.
    expectNear(root->getPosition(), {0.f, height});
}

TEST_F(AnimationModalWindowTest, ARewardWindowClosesItselfAfterThreeSeconds) {
    modals_->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
    // The delay is bracketed: at 2.9 s nothing has started, at 3.1 s the window is closing. The
    // further second covers flight and fade.
    seconds(2.9f);
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_FALSE(anim("ANIMATION_WINDOW").isClosing());
    seconds(0.2f);
    EXPECT_TRUE(anim("ANIMATION_WINDOW").isClosing());
    seconds(1.0f);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW"));
}

TEST_F(AnimationModalWindowTest, AnEarlierOpeningsTimerDoesNotCutALaterOpeningShort) {
    modals_->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
    seconds(1.0f);
    // Closes at 1.0 s, while the first timer has 2 s left. If it survived, it would fire 2 s into
    // the second opening, before the check at 2.5 s. The last check falls at 3.1 s of the second
    // opening, when its own timer is due.
    modals_->closeAll();
    modals_->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
    seconds(2.5f);  // 3.5 s after the first opening, 2.5 s after this one
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_FALSE(anim("ANIMATION_WINDOW").isClosing());
    seconds(0.6f);
    EXPECT_TRUE(anim("ANIMATION_WINDOW").isClosing());
}

TEST_F(AnimationModalWindowTest, WindowsWithoutAnimationCloseAtOnce) {
    modals_->openAnyWay("ANIMATION_WINDOW_ENERGETIC", animating("coins"));
    // No time passes between this close and the check, so even a short animation would fail it.
    modals_->close("ANIMATION_WINDOW_ENERGETIC");
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW_ENERGETIC"));
    // And when nobody closes them, they close themselves after the delay.
    modals_->openAnyWay("ANIMATION_WINDOW_ENERGETIC", animating("coins"));
    seconds(3.1f);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW_ENERGETIC"));
}

// A window in flight is tied to the scene being left, so both ways of changing scenes have to drop
// it at once instead of waiting for the animation.
TEST_F(AnimationModalWindowTest, SceneChangesCloseRewardWindowsAtOnceEvenMidAnimation) {
    struct Case {
        const char* name;
        bool startClosing;
        bool byInitLayer;
    };
    const Case cases[] = {
        {"closeAll while shown", false, false},
        {"closeAll while flying away", true, false},
        {"initLayer while flying away", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        modals_->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
        if (c.startClosing) {
            modals_->close("ANIMATION_WINDOW");
            // Long enough for the flight to be under way, and well short of its end.
            seconds(0.3f);
        }
        auto next = engine::Scene::create();
        if (c.byInitLayer)
            modals_->initLayer(next.get());
        else
            modals_->closeAll();
        EXPECT_FALSE(modals_->isOpenedAny());
        EXPECT_EQ(window("ANIMATION_WINDOW")->getNode(), nullptr);
        // Outlasts what was left of the flight, so a leftover step that touched the closed window
        // would show up here.
        seconds(2.0f);
        EXPECT_FALSE(modals_->isOpenedAny());
        // Puts the windows back on the fixture's scene for the next case, since next is destroyed
        // when this round ends.
        modals_->initLayer(scene_.get());
    }
}

TEST_F(AnimationModalWindowTest, AwardWindowsOpenOneAfterAnotherAndEachPaysWhatTheWinStored) {
    loadGameContent();
    auto user = ServiceLocator::Instance()->getUserService();
    const int coins = user->getCountCurrencyByType(TypeCurrency::MONET);
    const int crystals = user->getCountCurrencyByType(TypeCurrency::CRYSTALL);
    // As a win stores them, before its windows: nothing paid yet.
    {
        // Both awards are stored within one change and count as stored after the commit. Storing
        // does not pay: the coin balance is still the old one right after this block.
        StoredChange pass;
        PendingAwards::storeForWindow(TypeCurrency::MONET, 40);
        PendingAwards::storeForWindow(TypeCurrency::CRYSTALL, 3);
        ASSERT_TRUE(pass.commit());
    }
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::MONET), coins);

    CommandAdditionMonet(40).onPressEnded();
    CommandAddtionCrystall(3).onPressEnded();
    // The second window waits for the first, and its award waits with it: 40 coins are paid and no
    // longer pending, while the 3 crystals are still pending and unpaid.
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW_CRYSTALL"));
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 3);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::MONET), coins + 40) << "paid as its window opens";
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals);

    seconds(3.0f + 1.1f);  // shown, then flown away
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW_CRYSTALL"));
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 0);
    // Closing the window must not pay again, so the coins stay at 40 above the start.
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::MONET), coins + 40);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals + 3);
}

TEST_F(AnimationModalWindowTest, ARewardWindowWithoutAParentStillClosesAndLetsTheQueueOn) {
    // A null parent means the window opens without being on screen. It must still count as opened
    // and later close, or the queue behind it would be stuck.
    modals_->initLayer("ANIMATION_WINDOW", nullptr);
    modals_->openAnyWay("ANIMATION_WINDOW", "MONET_AWARD");
    ASSERT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
    modals_->putInQueue("BANK", std::make_shared<DataModalWindow>());
    EXPECT_FALSE(modals_->isOpened("BANK"));
    // Its own timer closes it; nothing is on screen to fly away.
    seconds(3.0f + 1.5f);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW"));
    EXPECT_TRUE(modals_->isOpened("BANK"));
}
