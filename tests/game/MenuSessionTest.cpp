// The menu built on the sample pack: one panel per entry in its state, the
// header counters, the countdown, the stored list position and the panel
// actions, driven through real touches on the virtual clock.
#include "MenuTestSupport.h"

#include "engine/render/ShaderProgram.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "menu/AdsMenuItemPanel.h"
#include "menu/CanUnblockMenuItemPanel.h"
#include "menu/CloseMenuItemPanel.h"
#include "menu/HelperMenuPanel.h"
#include "menu/MenuTimer.h"
#include "menu/OpenMenuItemPanel.h"
#include "menu/WaitForUpdateMenuItemPanel.h"
#include "monetisation/ExecutorAwardAds.h"
#include "monetisation/ICallBackAds.h"
#include "services/CommandAdditionMonet.h"
#include "services/CommandAddtionCrystall.h"
#include "services/PendingAwards.h"
#include "core/GameFacts.h"

namespace {

using menutest::MenuFixture;

// The sample pack's menu: six locations, then a cross-promotion and a
// coming-soon entry.
constexpr size_t kHarbour = 0, kMarket = 1, kLibrary = 2, kAds = 6, kSoon = 7;

// True for T and for classes derived from it. An empty pointer gives false, so a missing panel
// fails the expectation and does not crash the test.
template <typename T>
bool is(const std::shared_ptr<IMenuItemPanel>& p) {
    return dynamic_cast<T*>(p.get()) != nullptr;
}

// The star row of a panel: per slot, whether it shows the open star, and
// the fill of the one slot drawn with the star program (-1 when none).
struct Stars {
    int open = 0;
    // The -1 defaults mean "not seen". They differ from slot 0 and from a fill of 0, both of which
    // a fresh location really shows.
    int filledSlot = -1;
    float percent = -1.f;
};
// A missing row gives the defaults, which no caller accepts: the fresh and partly filled rows
// expect a filled slot and the full row expects five open stars.
Stars starsOf(engine::Node* row) {
    Stars s;
    if (!row) return s;
    int slot = 0;
    for (const auto& child : row->getChildren()) {
        auto* star = dynamic_cast<engine::Sprite*>(child.get());
        // The texture key is searched for the file name and not compared with it, so a folder
        // prefix in the key does not matter.
        if (star && star->getTexture() && star->getTexture()->getKey().find("menu/data/star.png") != std::string::npos)
            ++s.open;
        // At most one slot is expected to carry the star program. If several did, the last one
        // would win here.
        if (star && star->getShaderState()) {
            s.filledSlot = slot;
            if (const auto* u = star->getShaderState()->find("percent")) s.percent = u->values[0];
            EXPECT_NE(star->getShaderState()->find("img_star_open"), nullptr);
        }
        // Every child counts, whether it is a sprite or not, so slot numbers are positions among
        // the row's children.
        ++slot;
    }
    return s;
}

TEST_F(MenuFixture, FreshPlayerSeesEveryEntryInItsState) {
    buildMenu();
    const auto& panels = session_->getPanels();
    ASSERT_EQ(panels.size(), 8u);
    EXPECT_TRUE(is<OpenMenuItemPanel>(panels[kHarbour]));
    // Entries 1 to 5, every location after the harbour, are closed for a new player.
    for (size_t i = kMarket; i < kAds; ++i) EXPECT_TRUE(is<CloseMenuItemPanel>(panels[i])) << i;
    EXPECT_TRUE(is<AdsMenuItemPanel>(panels[kAds]));
    EXPECT_TRUE(is<WaitForUpdateMenuItemPanel>(panels[kSoon]));
    // A spacer and a panel per entry, in menu order.
    ASSERT_EQ(list().getItems().size(), 16u);
    // Even list items are the spacers and odd ones the panels. A spacer is a fifth as wide as a
    // panel.
    EXPECT_EQ(list().getItem(0)->getContentSize().width, panel(0)->getContentSize().width / 5.f);
    EXPECT_EQ(button(kHarbour, "action")->getTitleText(), "Play!");
    EXPECT_EQ(button(kMarket, "action")->getNormalFile(), "menu/data/button_close.png");
    // The list starts at its first item.
    EXPECT_EQ(list().getInnerContainerPosition().x, 0.f);

    EXPECT_EQ(textAt("panel_menu.panel_money.txt"), std::to_string(user()->getMonet()));
    EXPECT_EQ(textAt("energy_timer.txt_energy"), "90/90");
    EXPECT_EQ(audio_->musicPath(), "music/menu/sea.mp3");
    // The diary's first entry opens on the first visit.
    EXPECT_EQ(openedAtBuild_, std::vector<std::string>{"CLOSE_NOTE_MODAL"});
}

TEST_F(MenuFixture, StarRowShowsStarsAndTheFillTowardsTheNext) {
    // harbour: 0 stars and no points; market: 5 stars; library: 2 stars and
    // some points towards the third.
    setStars("market", 5, 0);
    // Two stars fill slots 0 and 1, so the 20 points towards the third star have to show in slot
    // 2.
    setStars("library", 2, 20);
    setOpen("market");
    setOpen("library");
    buildMenu();
    auto progress = ServiceLocator::Instance()->getServiceProgressLocation();

    const Stars fresh = starsOf(child(kHarbour, "stars"));
    EXPECT_EQ(fresh.open, 0);
    EXPECT_EQ(fresh.filledSlot, 0);
    EXPECT_EQ(fresh.percent, 0.f);

    const Stars full = starsOf(child(kMarket, "stars"));
    EXPECT_EQ(full.open, 5);
    EXPECT_EQ(full.filledSlot, -1) << "five stars draw no partial star";

    const Stars partway = starsOf(child(kLibrary, "stars"));
    EXPECT_EQ(partway.open, 2);
    EXPECT_EQ(partway.filledSlot, 2);
    const int rest = progress->getRestPointToNextStar("library");
    // The fill is the points in hand divided by the whole step to the next star, which is those
    // points plus the ones still missing. If 30 were missing it would be 20 / 50 = 0.4.
    EXPECT_FLOAT_EQ(partway.percent, 20.f / static_cast<float>(20 + rest));
    EXPECT_GT(partway.percent, 0.f);
    EXPECT_LT(partway.percent, 1.f);
}

TEST_F(MenuFixture, ExactlyEnoughEnergyStartsTheGameAndLeavesNone) {
    // The price is read from the service and stored as the player's whole energy, which tests the
    // boundary: an amount equal to the price is enough and leaves 0.
    const int cost = ServiceLocator::Instance()->getServiceLocationEnergy()->getEnergyForLocation("harbour");
    ASSERT_GT(cost, 0);
    (void)store_->setIntegerForKey(Constants::getKeyEnergy(), cost);
    buildMenu();
    tap(button(kHarbour, "action"));
    EXPECT_EQ(user()->getEnergy(), 0);
    EXPECT_EQ(ControllerApp::getInstance()->getStatus(), ControllerApp::StatusApp::GAME);
    EXPECT_EQ(ControllerApp::getInstance()->getIdLocation(), "harbour");
    const auto effects = audio_->effectPaths();
    EXPECT_NE(std::find(effects.begin(), effects.end(), "music/effects/sound_in_location.mp3"), effects.end());
}

TEST_F(MenuFixture, TooLittleEnergyOpensTheShortageWindowAndStaysInTheMenu) {
    (void)store_->setIntegerForKey(Constants::getKeyEnergy(), 1);
    buildMenu();
    // The picture is tapped here instead of the button, and it has to lead to the same energy
    // check. A refused start takes nothing, so the 1 unit remains.
    tap(button(kHarbour, "picture"));
    EXPECT_EQ(user()->getEnergy(), 1);
    EXPECT_EQ(ControllerApp::getInstance()->getStatus(), ControllerApp::StatusApp::MENU);
    EXPECT_TRUE(modals()->isOpened("TIMER"));
}

TEST_F(MenuFixture, InterstitialOnlyAboveOneStarInTotal) {
    struct Case {
        int stars;
        int interstitials;
    };
    // The two sides of the limit: one star in total shows no interstitial, two stars show one.
    for (const Case c : {Case{1, 0}, Case{2, 1}}) {
        SCOPED_TRACE(c.stars);
        setStars("harbour", c.stars, 0);
        (void)store_->setIntegerForKey(Constants::getKeyEnergy(), 90);
        ads_->interstitials = 0;
        // The previous pass left the status at GAME. Without going back to the menu the status
        // check below would pass even if the tap did nothing. Energy and the interstitial counter
        // are reset for the same reason.
        ControllerApp::getInstance()->goMenu();
        buildMenu();
        tap(button(kHarbour, "action"));
        EXPECT_EQ(ControllerApp::getInstance()->getStatus(), ControllerApp::StatusApp::GAME);
        EXPECT_EQ(ads_->interstitials, c.interstitials);
    }
}

TEST(CloseMenuItemPanelTexts, KeysFollowTheNumberOfMissingStars) {
    struct Case {
        int missing;
        const char* first;
        const char* second;
    };
    // The first key has one form for 0 and 1 and another from 2 up. The second is separate for
    // exactly 1, shared by 2 and 3, and the general plural for 0 and 5.
    for (const Case c : {Case{3, "anymore_more", "stars_many_from_1_to_5"}, Case{1, "anymore_1", "star_one"},
                         Case{0, "anymore_1", "stars_many"}, Case{5, "anymore_more", "stars_many"},
                         Case{2, "anymore_more", "stars_many_from_1_to_5"}}) {
        const auto keys = CloseMenuItemPanel::getTextKeys(c.missing);
        EXPECT_EQ(keys.first, c.first) << c.missing;
        EXPECT_EQ(keys.second, c.second) << c.missing;
    }
}

TEST_F(MenuFixture, ClosedPanelSaysHowManyStarsAreMissing) {
    buildMenu();
    // The market wants one star, the library three.
    auto line = [&](size_t entry, const char* name) {
        // A missing label yields a text that no expectation matches, so the test reports a
        // difference and does not follow a null pointer.
        auto* label = dynamic_cast<engine::Label*>(child(entry, std::string("picture.info.") + name));
        return label ? label->getString() : std::string("<none>");
    };
    EXPECT_EQ(line(kMarket, "txt_1"), "To open this place you need:");
    EXPECT_EQ(line(kMarket, "txt_2"), "Collect 1 star");
    EXPECT_EQ(line(kLibrary, "txt_2"), "Collect 3 stars");
    tap(button(kMarket, "action"));
    EXPECT_TRUE(modals()->isOpened("ONE_BTN_AND_CLOSE"));
}

TEST(CloseMenuItemPanelTexts, CoinWordFollowsTheNumberOfMissingCoins) {
    // The last digit decides: 1 takes the singular, 2 to 4 the "few" form, the rest "many".
    // Numbers ending in 11 to 14 are the exception and take "many", so 21 and 101 are singular
    // while 11 and 111 are not.
    const std::vector<std::pair<int, const char*>> cases = {
        {1, "coin_one"},    {21, "coin_one"},    {101, "coin_one"},  {2, "coins_few"},   {4, "coins_few"},
        {22, "coins_few"},  {5, "coins_many"},   {11, "coins_many"}, {12, "coins_many"}, {14, "coins_many"},
        {111, "coins_many"}, {150, "coins_many"}};
    for (const auto& [coins, key] : cases) EXPECT_EQ(CloseMenuItemPanel::getCoinKey(coins), key) << coins;
}

TEST_F(MenuFixture, ClosedPanelWithTheStarsSaysHowManyCoinsAreMissing) {
    // The market's star is there; 100 of its 150 coins are.
    setStars("harbour", 1, 0);
    // The market costs 150, so with 100 coins the panel has to ask for 50 more. The library wants
    // three stars and the player has one, so its line still names 2 stars and no coins.
    user()->addMonet(100 - user()->getMonet());
    buildMenu();
    // Having the star is not enough to leave the closed state. The panel becomes unblockable only
    // when the coins are there too.
    ASSERT_TRUE(is<CloseMenuItemPanel>(session_->getPanels()[kMarket]));
    auto line = [&](size_t entry, const char* name) {
        auto* label = dynamic_cast<engine::Label*>(child(entry, std::string("picture.info.") + name));
        return label ? label->getString() : std::string("<none>");
    };
    EXPECT_EQ(line(kMarket, "txt_1"), "To open this place you need:");
    EXPECT_EQ(line(kMarket, "txt_2"), "Collect 50 coins");
    // While stars are missing, they are what the panel names.
    EXPECT_EQ(line(kLibrary, "txt_2"), "Collect 2 stars");
}

TEST_F(MenuFixture, UnblockPaysAndTurnsThePanelPlayableInPlace) {
    setStars("harbour", 1, 0);
    user()->addMonet(1000 - user()->getMonet());
    buildMenu();
    ASSERT_TRUE(is<CanUnblockMenuItemPanel>(session_->getPanels()[kMarket]));
    // The node is remembered so that it can be compared by address after the tap. The panel has to
    // change its contents in place, because a replaced node would disturb the list.
    engine::Node* before = panel(kMarket);
    EXPECT_EQ(button(kMarket, "action")->getTitleText(), "Unlock!");
    tap(button(kMarket, "action"));
    // 1000 coins less the market's price of 150.
    EXPECT_EQ(user()->getMonet(), 850);
    EXPECT_TRUE(ServiceLocator::Instance()->getServiceLocations()->isOpenLocation("market"));
    // The object in the session keeps its class after the purchase. Whether a tap now pays or
    // plays depends on its state, not on its type.
    auto* unblockable = dynamic_cast<CanUnblockMenuItemPanel*>(session_->getPanels()[kMarket].get());
    EXPECT_EQ(unblockable->getState(), TypeStatePanel::CAN_PLAY);
    EXPECT_EQ(panel(kMarket), before) << "the panel keeps its place in the list";
    EXPECT_EQ(button(kMarket, "action")->getTitleText(), "Play!");
    EXPECT_NE(child(kMarket, "picture.mode"), nullptr);
    EXPECT_EQ(list().getItems().size(), 16u);

    // The diary has caught up: the market's entry opens.
    EXPECT_TRUE(modals()->isOpened("CLOSE_NOTE_MODAL") || modals()->isOpened("DIARY_MODAL"));
    modals()->closeAll();

    // Played from here the game starts without an interstitial or the fade.
    setStars("harbour", 3, 0);
    tap(button(kMarket, "action"));
    EXPECT_EQ(ControllerApp::getInstance()->getIdLocation(), "market");
    // Three stars are above the limit at which a start from an open panel shows an interstitial,
    // so a count of 0 here is due to the way this panel starts the game and not to too few stars.
    EXPECT_EQ(ads_->interstitials, 0);
}

TEST_F(MenuFixture, UnblockWithoutEnoughCoinsChangesNothing) {
    setStars("harbour", 1, 0);
    // Exactly the price, the smallest amount that makes the panel unblockable.
    user()->addMonet(150 - user()->getMonet());
    buildMenu();
    ASSERT_TRUE(is<CanUnblockMenuItemPanel>(session_->getPanels()[kMarket]));
    // The coins went elsewhere while the menu was shown.
    user()->addMonet(-50);
    // The panel still looks unblockable because the menu was not rebuilt, so the tap has to check
    // the coins again. With 100 of 150 it takes nothing, opens no location and shows no window.
    tap(button(kMarket, "action"));
    EXPECT_EQ(user()->getMonet(), 100);
    EXPECT_FALSE(ServiceLocator::Instance()->getServiceLocations()->isOpenLocation("market"));
    auto* unblockable = dynamic_cast<CanUnblockMenuItemPanel*>(session_->getPanels()[kMarket].get());
    EXPECT_EQ(unblockable->getState(), TypeStatePanel::CAN_UNBLOCK);
    EXPECT_FALSE(modals()->isOpenedAny());
}

TEST_F(MenuFixture, NextMenuJumpsToTheLastTappedPanelAndScrollingStoresNothing) {
    buildMenu();
    const std::string key = Constants::getKeyForCurrentPositionInListMenu();
    // A drag along the list (a mouse drag on the desktop) scrolls it...
    const engine::Vec2 start = centre(panel(1));
    drag(start, {-400.f, 0.f});
    seconds(5);  // until the list has come to rest
    EXPECT_LT(list().getInnerContainerPosition().x, -100.f);
    // ...and stores nothing.
    EXPECT_EQ(store_->getIntegerForKey(key, -1), -1);

    tap(button(kLibrary, "action"));
    // The stored number is the list position, spacers included: the library is entry 2, so 2 * 2 +
    // 1 = 5. Its panel is still closed, so even a tap that starts no game is remembered.
    EXPECT_EQ(store_->getIntegerForKey(key, -1), static_cast<int>(2 * kLibrary + 1));
    modals()->closeAll();

    buildMenu();
    const engine::Node* item = list().getItem(2 * kLibrary + 1);
    // The item's left edge should meet the list's left edge, but the list cannot scroll past its
    // end. An item at 1200 gives -1200 when the minimum is -2000, and -900 when the minimum is
    // -900.
    const float expected = std::max(list().minContainerPosition().x, -item->getBoundingBox().getMinX());
    EXPECT_FLOAT_EQ(list().getInnerContainerPosition().x, expected);
    // Without this the comparison above could also hold for a list that never left its start.
    EXPECT_LT(expected, 0.f);
}

TEST_F(MenuFixture, CountdownReadsZeroAtMaximumAndCountsWhileEnergyRegenerates) {
    buildMenu();
    // Ticks are sent by hand, one per second of countdown. At full energy a tick leaves the
    // display at zero.
    GlobalTimer::Instance()->onTick();
    EXPECT_EQ(textAt("energy_timer.txt"), "00 : 00");
    user()->addEnergy(-10, false);
    EXPECT_EQ(session_->getMenuTimer()->getCountdown(), 120.f);
    GlobalTimer::Instance()->onTick();
    EXPECT_EQ(textAt("energy_timer.txt"), "01 : 59");
    // The first tick brought 120 down to 119, and 54 more leave 65 seconds, shown as 01 : 05. The
    // 55 ticks are fewer than the 120 a unit needs, so the energy is still 80.
    for (int i = 0; i < 54; ++i) GlobalTimer::Instance()->onTick();
    EXPECT_EQ(textAt("energy_timer.txt"), "01 : 05");
    EXPECT_EQ(textAt("energy_timer.txt_energy"), "80/90");
}

TEST_F(MenuFixture, CrossPromotionOpensTheStoreLinkThenTheWebLinkAndOfflineTheNotice) {
    buildMenu();
    tap(button(kAds, "action"));
    ASSERT_EQ(environment_->opened.size(), 1u);
    EXPECT_EQ(environment_->opened[0], "market://details?id=com.lumivale.winter");

    // Once the store link is refused, the web link has to be tried. The refused attempt is not
    // added to the opened links, so the web link is the second entry.
    environment_->refused.insert("market://details?id=com.lumivale.winter");
    tap(button(kAds, "picture"));
    ASSERT_EQ(environment_->opened.size(), 2u);
    EXPECT_EQ(environment_->opened[1], "https://lumivale.example/winter");

    environment_->online = false;
    tap(button(kAds, "action"));
    EXPECT_EQ(environment_->opened.size(), 2u);
    EXPECT_TRUE(modals()->isOpened("ONE_BTN_AND_CLOSE"));
}

}  // namespace

TEST_F(MenuFixture, WheelUnderAnOpenWindowLeavesTheListAlone) {
    buildMenu();
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    const engine::Vec2 overList = centre(panel(kMarket));
    const float rest = list().getInnerContainerPosition().x;

    // The locked market's notice covers the menu: the wheel goes to it.
    tap(button(kMarket, "action"));
    ASSERT_TRUE(modals()->isOpened("ONE_BTN_AND_CLOSE"));
    // The result tells whether something took the wheel. The list's position is checked as well,
    // after two seconds, so that a scroll that eases in late would still be noticed.
    EXPECT_TRUE(events.dispatchScrollAtDesignPoint(overList, 0.f, -3.f)) << "the window takes the wheel";
    seconds(2);
    EXPECT_FLOAT_EQ(list().getInnerContainerPosition().x, rest);

    // A list of the window's own still takes the wheel over it.
    modals()->closeAll();
    frames(1);
    ASSERT_TRUE(modals()->tryOpen("STORE_MODAL", "MODAL_STORE_DATA"));
    engine::Node* container = windowNode("STORE_MODAL", "container");
    ASSERT_TRUE(container && container->getChildrenCount() == 1);
    auto* tiles = dynamic_cast<engine::ui::ListView*>(container->getChildren().front().get());
    ASSERT_NE(tiles, nullptr);
    // A negative minimum means the tiles have room to move. If they all fitted, the wheel could
    // not shift them and the check below would say nothing.
    ASSERT_LT(tiles->minContainerPosition().x, 0.f) << "the tiles must be wider than their list";
    // Low on the list, below the tiles' scrolling descriptions.
    const engine::Vec2 overTiles = tiles->convertToWorldSpace({tiles->getContentSize().width / 2.f, 12.f});
    EXPECT_TRUE(events.dispatchScrollAtDesignPoint(overTiles, 0.f, -3.f));
    seconds(2);
    EXPECT_LT(tiles->getInnerContainerPosition().x, 0.f);
    EXPECT_FLOAT_EQ(list().getInnerContainerPosition().x, rest);

    // With the windows gone the same turn scrolls the menu's list.
    modals()->closeAll();
    frames(1);
    // Same point and same turn as in the first step. That the list moves now shows it stood still
    // earlier because of the window, not because the point missed it.
    EXPECT_TRUE(events.dispatchScrollAtDesignPoint(overList, 0.f, -3.f));
    seconds(2);
    EXPECT_LT(list().getInnerContainerPosition().x, rest);
}

TEST_F(MenuFixture, RewardWindowsShowTheAmountEachOpeningAwards) {
    buildMenu();
    // Reads the amount from the open window itself, so a text left over from an earlier opening
    // would be caught.
    auto amount = [](const char* id) {
        auto* text = dynamic_cast<engine::ui::Text*>(windowNode(id, "award.txt_count"));
        return text ? text->getString() : std::string("<none>");
    };
    // A pass's coins and its star's crystals, queued one after the other.
    CommandAdditionMonet(40).onPressEnded();
    // Both commands run before any window is closed, so the crystals have to wait until the coin
    // window has gone.
    CommandAddtionCrystall(2).onPressEnded();
    ASSERT_TRUE(modals()->isOpened("ANIMATION_WINDOW"));
    EXPECT_EQ(amount("ANIMATION_WINDOW"), "+40");
    modals()->close("ANIMATION_WINDOW");
    seconds(1.5f);  // the coins fly to their counter, then the crystals' turn
    ASSERT_TRUE(modals()->isOpened("ANIMATION_WINDOW_CRYSTALL"));
    EXPECT_EQ(amount("ANIMATION_WINDOW_CRYSTALL"), "+2");
    modals()->closeAll();
    frames(1);

    // A rewarded video shows its own amount, not the pass's.
    CallBackAdsForShowAdsFromBank().onEndShowAds(150);
    ASSERT_TRUE(modals()->isOpened("ANIMATION_WINDOW"));
    EXPECT_EQ(amount("ANIMATION_WINDOW"), "+150");
    modals()->closeAll();
    frames(1);
    // The amount is kept in the shared instance, so it has to be set before execute() opens the
    // window. It must replace the 150 shown by the opening before it.
    ExecutorAwardAds::getInstance()->setMonet(25);
    ExecutorAwardAds::getInstance()->execute();
    EXPECT_EQ(amount("ANIMATION_WINDOW"), "+25");
}

// A run killed between its pass and the menu leaves the awards waiting,
// stored. The next menu opens each window once, and each pays as it opens:
// the coin counter starts at the old balance and counts up to the new one,
// never down; a menu built after that pays nothing again.
TEST_F(MenuFixture, AwardsLeftByAKilledRunArePaidOnceInTheNextMenuAndTheCounterCountsUp) {
    const int coins = user()->getCountCurrencyByType(TypeCurrency::MONET);
    const int crystals = user()->getCountCurrencyByType(TypeCurrency::CRYSTALL);
    ASSERT_TRUE(store_->setIntegerForKey(PendingAwards::key(TypeCurrency::MONET), 40));
    ASSERT_TRUE(store_->setIntegerForKey(PendingAwards::key(TypeCurrency::CRYSTALL), 2));
    buildMenu(true);
    ASSERT_TRUE(modals()->isOpened("ANIMATION_WINDOW"));
    EXPECT_EQ(user()->getCountCurrencyByType(TypeCurrency::MONET), coins + 40) << "paid as its window opened";
    EXPECT_EQ(user()->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals) << "its window is still to come";

    std::vector<int> shown{std::stoi(textAt(contract::menu::kPanelMoneyTxt))};
    EXPECT_EQ(shown.front(), coins) << "the counter starts from the balance before the award";
    bool crystalWindowOpened = false;
    for (int frame = 0; frame < 8 * 60; ++frame) {
        frames(1);
        shown.push_back(std::stoi(textAt(contract::menu::kPanelMoneyTxt)));
        crystalWindowOpened = crystalWindowOpened || modals()->isOpened("ANIMATION_WINDOW_CRYSTALL");
    }
    for (size_t i = 1; i < shown.size(); ++i)
        ASSERT_GE(shown[i], shown[i - 1]) << "the coin counter went down at frame " << i;
    EXPECT_EQ(shown.back(), coins + 40);
    EXPECT_GT(std::set<int>(shown.begin(), shown.end()).size(), 2u) << "it counts, not jumps";
    EXPECT_TRUE(crystalWindowOpened);
    EXPECT_EQ(user()->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals + 2);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 0);

    closeEveryWindow();
    buildMenu(true);
    EXPECT_FALSE(modals()->isOpened("ANIMATION_WINDOW"));
    EXPECT_EQ(user()->getCountCurrencyByType(TypeCurrency::MONET), coins + 40);
    EXPECT_EQ(user()->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals + 2);
}

// The back key closes the window on top, only; the ones queued behind it
// open in their turn, one press each.
TEST_F(MenuFixture, EscapeOnAQueueOfThreeWindowsOpensTheSecondThenTheThird) {
    buildMenu();
    modals()->putInQueue(facts::window::kStore, facts::data::kStore);
    modals()->putInQueue(facts::window::kInventory, facts::data::kInventory);
    modals()->putInQueue(facts::window::kBank, facts::data::kBank);
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    auto escape = [&] {
        events.dispatchKey(engine::KeyCode::Back, true);
        events.dispatchKey(engine::KeyCode::Back, false);
        seconds(1.f);
    };
    auto opened = [] { return CacheModalWindows::getInstance()->getOpenedIds(); };
    ASSERT_EQ(opened(), std::vector<std::string>{facts::window::kStore});
    escape();
    EXPECT_EQ(opened(), std::vector<std::string>{facts::window::kInventory});
    EXPECT_EQ(CacheModalWindows::getInstance()->queueSize(), 1u);
    escape();
    EXPECT_EQ(opened(), std::vector<std::string>{facts::window::kBank});
    escape();
    EXPECT_TRUE(opened().empty());
    escape();  // nothing open: nothing to close, the menu stays
    EXPECT_TRUE(opened().empty());
}
