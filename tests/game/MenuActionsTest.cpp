// What the header and the panels do when tapped, on the sample pack with the
// real window service: which window opens with which consequences.
#include "MenuTestSupport.h"
#include "ServicesTestSupport.h"

#include "audio/IAudioService.h"
#include "content/MenuItemDto.h"
#include "menu/CommandOpenUrl.h"
#include "services/IServiceStore.h"
#include "services/IServiceTools.h"

namespace {

using menutest::MenuFixture;

// Indexes of menu entries, not of list items. The list puts a spacer before each panel, so entry 7
// is list item 15.
constexpr size_t kHarbour = 0, kMarket = 1, kSoon = 7;

// Each case builds a fresh menu and ends with no window open, so a window found open can only come
// from that case's own tap.
TEST_F(MenuFixture, HeaderButtonsOpenTheirWindows) {
    struct Case {
        const char* button;
        const char* window;
    };
    for (const Case c : {Case{"button_tools", "INVENTORY_MODAL"}, Case{"button_store", "STORE_MODAL"},
                         Case{"btn_diary", "DIARY_MODAL"}, Case{"button_bank", "BANK"}}) {
        SCOPED_TRACE(c.button);
        buildMenu();
        tap(root_->getChildByName(c.button));
        EXPECT_TRUE(modals()->isOpened(c.window));
        modals()->closeAll();
        frames(1);
    }
    // The effects are read once after the loop, so the record covers all four taps. The sound has
    // to occur exactly once in it, which means one of the buttons plays it and the other three do
    // not.
    const auto effects = audio_->effectPaths();
    EXPECT_EQ(std::count(effects.begin(), effects.end(), "music/effects/click_on_first_suget_item.mp3"), 1);
}

TEST_F(MenuFixture, TheBackKeyDismissesTheWindowShownOverTheMenu) {
    buildMenu();
    tap(root_->getChildByName("btn_diary"));
    ASSERT_TRUE(modals()->isOpened("DIARY_MODAL"));
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    // A full key stroke, press then release. The second attempt below sends the release alone, and
    // with no window open it must leave the menu's nodes in place.
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
    frames(1);
    EXPECT_FALSE(modals()->isOpenedAny());
    // Nothing open: the key does nothing (and the menu stays).
    events.dispatchKey(engine::KeyCode::Back, false);
    frames(1);
    EXPECT_FALSE(modals()->isOpenedAny());
    EXPECT_NE(root_->getChildByName("button_bank"), nullptr);
}

TEST_F(MenuFixture, HeaderButtonsActOnReleaseOnly) {
    buildMenu();
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 p = centre(root_->getChildByName("button_bank"));
    // The touch goes down on the button but is not lifted, so a window that is open at the next
    // check would mean the button acted on the press.
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, p);
    frames(1);
    EXPECT_FALSE(modals()->isOpenedAny());
    // Released away from the button: cancelled, nothing opens.
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, {740.f, 400.f});
    frames(1);
    EXPECT_FALSE(modals()->isOpenedAny());
}

TEST_F(MenuFixture, EnergyCounterOffersTheInventoryWithACoffeeElseTheStore) {
    struct Case {
        int coffees;
        const char* window;
    };
    for (const Case c : {Case{1, "INVENTORY_MODAL"}, Case{0, "STORE_MODAL"}}) {
        SCOPED_TRACE(c.coffees);
        // The service only adds, so an exact count is reached by adding the difference: with 2
        // coffees owned and 1 wanted it adds -1. The same pattern sets coins and energy in the
        // tests below.
        user()->addCountTooolByType(TypeTool::ENERGETIC, c.coffees - user()->getCountTooolByType(TypeTool::ENERGETIC));
        // Energy has to be missing when the counter is tapped. The loss carries over between the
        // cases, so the second one takes another 20 from what the first left.
        user()->addEnergy(-20, false);
        buildMenu();
        tap(root_->getChildByName("energy_timer"));
        EXPECT_TRUE(modals()->isOpened(c.window));
        modals()->closeAll();
        frames(1);
    }
}

TEST_F(MenuFixture, CoinCounterOpensTheBankOnlineAndTheNoticeOffline) {
    buildMenu();
    engine::Node* counter = root_->getChildByPath("panel_menu.panel_money");
    tap(counter);
    EXPECT_TRUE(modals()->isOpened("BANK"));
    // The counter must be back at its normal size once the tap is over, whatever the touch did to
    // its scale.
    EXPECT_EQ(counter->getScale(), 1.f);
    modals()->closeAll();
    frames(1);
    // The menu is not rebuilt after going offline. The same counter now leads to the notice, so
    // the connection is looked up at the tap and not when the menu is built.
    environment_->online = false;
    tap(counter);
    EXPECT_FALSE(modals()->isOpened("BANK"));
    EXPECT_TRUE(modals()->isOpened("ONE_BTN_AND_CLOSE"));
}

TEST_F(MenuFixture, CoinsChangedWithoutAnimationShowAtOnce) {
    buildMenu();
    // With false the new total has to be in the label right away. No frames or seconds are run
    // between the change and the check.
    user()->addMonet(25, false);
    EXPECT_EQ(textAt("panel_menu.panel_money.txt"), std::to_string(user()->getMonet()));
    // Crystals never animate.
    user()->addCountCurrencyByType(TypeCurrency::CRYSTALL, 3, true);
    EXPECT_EQ(textAt("panel_menu.panel_crystal.txt"),
              std::to_string(user()->getCountCurrencyByType(TypeCurrency::CRYSTALL)));
}

TEST_F(MenuFixture, AnimatedChangesCountUpFromZeroAfterAPause) {
    buildMenu();
    const int coins = user()->getMonet();
    user()->addEnergy(-30, true);
    user()->addMonet(40, true);
    // Energy goes from 90 to 60 and the coins rise by 40, yet at 1.4 seconds both labels still
    // show the old values. The pause must end before the next look at 1.65 seconds, and both
    // counts must be finished by 3.15.
    seconds(1.4f);
    EXPECT_EQ(textAt("energy_timer.txt_energy"), "90/90");
    EXPECT_EQ(textAt("panel_menu.panel_money.txt"), std::to_string(coins));
    seconds(0.25f);
    const std::string energyMidway = textAt("energy_timer.txt_energy");
    EXPECT_NE(energyMidway, "60/90");
    // std::stoi stops at the slash, so a text such as "37/90" gives 37. A count that started from
    // the old 90 and came down would be above 60 here, so this tells a climb from zero apart from
    // a descent.
    EXPECT_LT(std::stoi(energyMidway), 60);
    EXPECT_LT(std::stoi(textAt("panel_menu.panel_money.txt")), coins + 40);
    seconds(1.5f);
    EXPECT_EQ(textAt("energy_timer.txt_energy"), "60/90");
    EXPECT_EQ(textAt("panel_menu.panel_money.txt"), std::to_string(coins + 40));
}

TEST_F(MenuFixture, SoundSwitchTogglesAndShowsTheState) {
    buildMenu();
    auto* sound = dynamic_cast<engine::ui::Button*>(root_->getChildByName("btn_audio"));
    ASSERT_NE(sound, nullptr);
    auto audio = ServiceLocator::Instance()->getServiceAudio();
    ASSERT_TRUE(audio->isEnable());
    EXPECT_EQ(sound->getNormalFile(), "common/button_sound_on.png");
    tap(sound);
    EXPECT_FALSE(audio->isEnable());
    EXPECT_EQ(sound->getNormalFile(), "common/button_sound_off.png");
    // The two pictures swap roles with each toggle: the normal one shows the current state and the
    // pressed one the state a tap would lead to.
    EXPECT_EQ(sound->getPressedFile(), "common/button_sound_on.png");
    tap(sound);
    EXPECT_TRUE(audio->isEnable());
    EXPECT_EQ(sound->getNormalFile(), "common/button_sound_on.png");
}

TEST_F(MenuFixture, ComingSoonInvitesToRateAndItsOkOpensTheStoreLink) {
    buildMenu();
    tap(button(kSoon, "action"));
    ASSERT_TRUE(modals()->isOpened("ONE_BTN_AND_CLOSE"));
    auto* ok = dynamic_cast<engine::ui::Button*>(windowNode("ONE_BTN_AND_CLOSE", "ok"));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->getTitleText(), "Rate us!");
    tap(ok);
    // The environment accepts the store link, so exactly one link is opened.
    ASSERT_EQ(environment_->opened.size(), 1u);
    EXPECT_EQ(environment_->opened[0], "market://details?id=com.lumivale.game");
}

// This test runs without the menu fixture, so it registers its own store, environment and window
// service. They have to be in place before the command runs.
TEST(CommandOpenUrlTest, OfflineClosesItsWindowAndShowsTheNoticeStartingNothing) {
    services_test::installMemoryStore();
    auto environment = std::make_shared<menutest::RecordingEnvironment>();
    environment->online = false;
    ServiceLocator::Instance()->registerService(std::shared_ptr<IServiceEnvironment>(environment));
    auto modals = std::make_shared<services_test::FakeModalWindow>();
    ServiceLocator::Instance()->registerService(std::shared_ptr<IServiceModalWindow>(modals));
    // The window is entered as open beforehand, so its absence at the end shows that the command
    // closed it. The one logged request is the notice, which uses the same window id with the
    // offline data.
    modals->opened.insert("ONE_BTN_AND_CLOSE");
    CommandOpenUrl("market://details?id=x", "https://example.org", "ONE_BTN_AND_CLOSE").onPressEnded();
    EXPECT_TRUE(environment->opened.empty());
    ASSERT_EQ(modals->log.size(), 1u);
    EXPECT_EQ(modals->log[0], (services_test::FakeModalWindow::Request{"openAnyWay", "ONE_BTN_AND_CLOSE", "NO_INET_DATA"}));
    EXPECT_FALSE(modals->opened.count("ONE_BTN_AND_CLOSE"));
}

// Too little energy for the harbour: the shortage window's "ok" uses the
// coffee the player owns, buys one when the coins allow (and then offers to
// use it), or invites to the bank.
TEST_F(MenuFixture, EnergyShortageOffersWhatThePlayerCanDo) {
    struct Case {
        int coffees;
        int coins;
        int coffeesAfter;
        const char* firstWindow;  // open after "ok"
        const char* thenWindow;   // open once the first one is closed ("" for none)
    };
    // Case one drinks the coffee owned, so the count goes from 1 to 0. Case two has none but can
    // pay, so it ends with 1 coffee and fewer than 1000 coins, and is then offered its use. Case
    // three has neither and gets the bank invitation.
    for (const Case c : {Case{1, 0, 0, "ANIMATION_WINDOW_ENERGY", ""},
                         Case{0, 1000, 1, "ANIMATION_WINDOW_ENERGETIC", "TIMER"},
                         Case{0, 0, 0, "BANK_INVITE", ""}}) {
        SCOPED_TRACE(std::to_string(c.coffees) + " coffees, " + std::to_string(c.coins) + " coins");
        user()->addCountTooolByType(TypeTool::ENERGETIC, c.coffees - user()->getCountTooolByType(TypeTool::ENERGETIC));
        user()->addMonet(c.coins - user()->getMonet(), false);
        user()->addEnergy(1 - user()->getEnergy(), false);
        buildMenu();
        tap(button(kHarbour, "action"));
        ASSERT_TRUE(modals()->isOpened("TIMER"));
        tap(windowNode("TIMER", "ok"));
        frames(30);
        EXPECT_EQ(user()->getCountTooolByType(TypeTool::ENERGETIC), c.coffeesAfter);
        EXPECT_TRUE(modals()->isOpened(c.firstWindow));
        if (c.coffees > 0) { EXPECT_GT(user()->getEnergy(), 1); }
        if (c.coins > 0) { EXPECT_LT(user()->getMonet(), c.coins); }
        // Cases one and three start with no coins. The total has to stay at 0, so using an owned
        // coffee costs nothing and a failed purchase never makes the total negative.
        if (c.coins == 0) { EXPECT_EQ(user()->getMonet(), 0); }
        if (*c.thenWindow) {
            // The shortage window must be gone before the award window is closed. Otherwise
            // finding it open after the wait would not show that it had been offered again.
            EXPECT_FALSE(modals()->isOpened(c.thenWindow));
            modals()->close(c.firstWindow);
            seconds(3.f);  // the award window animates out
            EXPECT_TRUE(modals()->isOpened(c.thenWindow));
        }
        // None of the three outcomes starts the game, not even the one where the coffee has just
        // restored energy.
        EXPECT_EQ(ControllerApp::getInstance()->getStatus(), ControllerApp::StatusApp::MENU);
        modals()->closeAll();
        frames(1);
    }
}

TEST_F(MenuFixture, UnblockedPanelsShortageOffersAVideo) {
    // One harbour star and 1000 coins make the market panel unblockable, so the first tap pays for
    // the room and the second one tries to play it.
    setStars("harbour", 1, 0);
    user()->addMonet(1000 - user()->getMonet(), false);
    user()->addCountTooolByType(TypeTool::ENERGETIC, -user()->getCountTooolByType(TypeTool::ENERGETIC));
    buildMenu();
    tap(button(kMarket, "action"));  // unblock
    modals()->closeAll();
    frames(1);
    // The coins left after unblocking are taken away, and the coffees were removed earlier. With
    // energy at 1 the player can neither play, drink nor buy, which is the state this offer is
    // for.
    user()->addMonet(-user()->getMonet(), false);
    user()->addEnergy(1 - user()->getEnergy(), false);
    tap(button(kMarket, "action"));
    ASSERT_TRUE(modals()->isOpened("INFO_WITH_THREE_BTNS"));
    EXPECT_FALSE(modals()->isOpened("TIMER"));
    tap(windowNode("INFO_WITH_THREE_BTNS", "ok"));
    frames(30);
    // The offer of a video replaces every other window.
    EXPECT_TRUE(modals()->isOpened("TIMER"));
    EXPECT_FALSE(modals()->isOpened("INFO_WITH_THREE_BTNS"));
    // This has to be set before "ok" is tapped, since that tap is what asks for the video.
    ads_->videoStarts = true;
    tap(windowNode("TIMER", "ok"));
    frames(30);
    EXPECT_EQ(ads_->videos, 1);
    EXPECT_FALSE(modals()->isOpened("TIMER"));
}

}  // namespace
