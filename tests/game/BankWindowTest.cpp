// The bank on the real pack: its packs and video offer, its tabs, the music
// it pauses, purchases answered on the sandbox store's own thread, and a
// pack the purchase list lacks.
#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "audio/AudioServiceCache.h"
#include "content/Translator.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "windows/CommandOpenBank.h"

using namespace windowstest;
using Op = engine::AudioCall::Op;

namespace {

class BankWindow : public WindowsFixture {
protected:
    // The request names the counter touched and goes to the modal controller before the window
    // opens, since it decides the first tab. A failed ASSERT here leaves only this helper, not the
    // calling test.
    void openBank(const std::string& request) {
        modals_->sendRequestToModalController("BANK", request);
        CommandOpenBank().onPressEnded();
        ASSERT_TRUE(modals_->isOpened("BANK"));
    }
    // A missing node counts as not shown, just like a hidden one, so each tab is also checked in
    // its visible state.
    bool shown(const std::string& path) const {
        auto* n = node("BANK", path);
        return n && n->isVisible();
    }
    // Expected texts pass through the translator, so the checks do not depend on the wording of
    // one language.
    static std::string tr(const std::string& key) { return Translator::getInstance()->t(key); }
};

}  // namespace

TEST_F(BankWindow, ShowsTheFivePacksAndTheVideoOfferWithTheirAmounts) {
    loadPack();
    openBank("crystall");
    const std::string coinSuffix = " " + tr("Coins");
    const std::string crystalSuffix = " " + tr("Crystalls");
    const std::pair<const char*, std::string> texts[] = {
        {"keeper_crystal.frame_buy_left.txt_count", "20" + crystalSuffix},
        {"keeper_crystal.frame_buy_center.txt_count", "60" + crystalSuffix},
        {"keeper_crystal.frame_buy_right.txt_count", "150" + crystalSuffix},
        {"keeper_money.frame_buy_left.txt_count", "500" + coinSuffix},
        {"keeper_money.frame_buy_center.txt_count", "1500" + coinSuffix},
        // Whatever a video pays, the offer reads 150 coins.
        {"keeper_money.frame_buy_right.txt_count", "150" + coinSuffix},
    };
    // The path is printed on failure to tell which of the six labels is wrong.
    for (const auto& [path, expected] : texts) EXPECT_EQ(text("BANK", path), expected) << path;
    EXPECT_EQ(text("BANK", "monet_tab.txt"), std::to_string(coins()));
    EXPECT_EQ(text("BANK", "crystal_tab.txt"), std::to_string(crystals()));
    auto* video = dynamic_cast<engine::ui::Button*>(node("BANK", "keeper_money.frame_buy_right.btn_buy"));
    ASSERT_NE(video, nullptr);
    EXPECT_EQ(video->getTitleText(), tr("Video!"));
}

TEST_F(BankWindow, OpensOnTheTabOfTheCounterTouchedAndSwitchesTabsAtOnce) {
    loadPack();
    openBank("crystall");
    EXPECT_TRUE(shown("keeper_crystal"));
    EXPECT_FALSE(shown("keeper_money"));
    // The window is closed first so that the next request is applied to a new opening.
    modals_->close("BANK");

    openBank("monet");
    EXPECT_TRUE(shown("keeper_money"));
    EXPECT_FALSE(shown("keeper_crystal"));
    // Forgets the sounds of opening the bank, leaving only the one made by the tab.
    audioEngine_->clear();

    // No frame is run between this tap and the checks, so the switch must be complete when the tap
    // returns.
    tap("BANK", "crystal_tab");
    EXPECT_EQ(effects(), std::vector<std::string>{"music/effects/sound_change_bank_tab.mp3"});
    EXPECT_TRUE(shown("keeper_crystal"));
    EXPECT_FALSE(shown("keeper_money"));
    auto* tab = dynamic_cast<engine::ui::Button*>(node("BANK", "crystal_tab"));
    ASSERT_NE(tab, nullptr);
    EXPECT_EQ(tab->getNormalFile(), "modals/bank/panel_on.png");
}

TEST_F(BankWindow, MusicPausesWhileTheBankIsOpenOnlyWhenSoundIsOn) {
    loadPack();
    // Each round closes the bank at its end, so the second one starts from a closed window as
    // well.
    for (const bool soundOn : {true, false}) {
        AudioServiceCache::getInstance()->setIsEnable(soundOn);
        audioEngine_->clear();
        openBank("monet");
        EXPECT_EQ(audioEngine_->countOf(Op::PauseMusic), soundOn ? 1u : 0u) << soundOn;
        // Opening must not resume anything; the single resume belongs to the exit button below.
        EXPECT_EQ(audioEngine_->countOf(Op::ResumeMusic), 0u) << soundOn;
        tap("BANK", "exit");
        EXPECT_FALSE(modals_->isOpened("BANK"));
        EXPECT_EQ(audioEngine_->countOf(Op::ResumeMusic), soundOn ? 1u : 0u) << soundOn;
    }
}

TEST_F(BankWindow, APurchaseAnsweredOnTheStoreThreadIsCreditedOnceOnTheMainThread) {
    // The store reads its catalogue from a resource, so the search path must be set before
    // loadPack is reached.
    engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    auto store = engine::SandboxPurchasePlugin::fromResource(engine::SandboxPurchasePlugin::kDefaultCatalogue,
                                                             std::chrono::milliseconds(0));
    engine::Plugins::installPurchase(store);
    store->init();
    // Waits out the work started by init, so the next wait concerns the purchase alone.
    store->waitUntilIdle();
    loadPack();
    openBank("monet");
    const int before = coins();

    tap("BANK", "keeper_money.frame_buy_left.btn_buy");
    // Once the store is idle its answer exists, so unchanged coins below mean the answer is held
    // back, not late.
    store->waitUntilIdle();
    // The store has answered; nothing of the game changed on its thread.
    EXPECT_EQ(coins(), before);
    EXPECT_FALSE(modals_->isOpened("ANIMATION_WINDOW"));

    // One frame on the main thread is enough to deliver the waiting answer.
    frames(1);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
    // Many more frames give a repeated credit the time to show; the balance must stay at 500 above
    // the start.
    frames(600);
    EXPECT_EQ(coins(), before + 500);
    EXPECT_EQ(text("BANK", "monet_tab.txt"), std::to_string(before + 500));
}

TEST_F(BankWindow, APackThePurchaseListLacksIsLoggedByNameAndItsButtonStaysInactive) {
    test_support::TempDir pack;
    // Lists four packs and leaves out the third crystal one, which belongs to the right-hand
    // button.
    pack.write("data/services/iap/service.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<iaps>
  <iap name="first_crystall_real_lumivale" award_crystall="20" award_coin="0"/>
  <iap name="second_crystall_real_lumivale" award_crystall="60" award_coin="0"/>
  <iap name="first_monet_real_lumivale" award_crystall="0" award_coin="500"/>
  <iap name="second_monet_real_lumivale" award_crystall="0" award_coin="1500"/>
</iaps>)");
    auto purchases = std::make_shared<services_test::FakePurchase>();
    engine::Plugins::installPurchase(purchases);
    // Capture starts before loadPack because the error is expected while the pack loads.
    test_support::LogCapture log;
    loadPack(pack.path().string());
    EXPECT_NE(log.find(engine::LogLevel::Error, {"third_crystall_real_lumivale", "keeper_crystal.frame_buy_right.btn_buy"}),
              nullptr);

    openBank("crystall");
    // With no entry in the list there is no amount to show, so the label stays empty.
    EXPECT_EQ(text("BANK", "keeper_crystal.frame_buy_right.txt_count"), "");
    tap("BANK", "keeper_crystal.frame_buy_right.btn_buy");
    EXPECT_TRUE(purchases->purchases.empty());
    // A neighbouring pack still sells, which shows that only the button without an entry is
    // inactive. Its single record also proves that the first tap bought nothing.
    tap("BANK", "keeper_crystal.frame_buy_left.btn_buy");
    EXPECT_EQ(purchases->purchases, std::vector<std::string>{"first_crystall_real_lumivale"});
}

TEST_F(BankWindow, TheVideoOfferPaysThroughTheAwardWindowOnTheMainThread) {
    auto video = std::make_shared<services_test::FakeRewardedVideo>();
    engine::Plugins::installRewardedVideo(video);
    loadPack();
    openBank("monet");
    const int before = coins();

    tap("BANK", "keeper_money.frame_buy_right.btn_buy");
    // Exactly one video is asked for, under this name. The test stops here otherwise, since the
    // rest relies on the listener.
    ASSERT_EQ(video->shown, std::vector<std::string>{"show_ads"});
    EXPECT_FLOAT_EQ(node("BANK", "keeper_money.frame_buy_right.btn_buy")->getScale(), 1.0f);
    ASSERT_NE(video->listener, nullptr);
    const engine::RewardedAdInfo info{"show_ads", "video"};
    // Plays the plugin's part by hand: started, reward, finished. None of these calls may change
    // the balance themselves; the reward waits for the next frame.
    video->listener->onAdColonyStarted(info);
    video->listener->onAdColonyReward(info, "coins", 150, true);
    video->listener->onAdColonyFinished(info);
    EXPECT_EQ(coins(), before);

    frames(1);
    // Only a gain is required, not 150, because the amount paid need not match the amount on the
    // label.
    EXPECT_GT(coins(), before);
    EXPECT_TRUE(modals_->isOpened("ANIMATION_WINDOW"));
}

TEST_F(BankWindow, APackButtonShrinksWhileHeldAndBuysOnlyWhenReleasedOnIt) {
    auto purchases = std::make_shared<services_test::FakePurchase>();
    engine::Plugins::installPurchase(purchases);
    loadPack();
    openBank("monet");
    engine::Node* button = node("BANK", "keeper_money.frame_buy_center.btn_buy");
    ASSERT_NE(button, nullptr);
    // Takes the middle of the button in its own coordinates and converts it to the world point
    // that the dispatcher is given.
    const engine::Vec2 on = button->convertToWorldSpace(
        {button->getContentSize().width / 2.f, button->getContentSize().height / 2.f});
    auto& events = director()->getEventDispatcher();

    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, on);
    // Ten frames let the shrink run to its end at 0.8.
    frames(10);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    // Drags the same touch away to a corner and lifts it there, so the press is given up: full
    // size again and no purchase.
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1, {5.f, 5.f});
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, {5.f, 5.f});
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_TRUE(purchases->purchases.empty());

    // A second touch, with its own id, stays on the button and buys. The list then holds one name,
    // so the abandoned press added nothing later.
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 2, on);
    frames(10);
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 2, on);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    EXPECT_EQ(purchases->purchases, std::vector<std::string>{"second_monet_real_lumivale"});
}
