// The location store on the real pack: which offers fill its three panels,
// purchases paid and refused, the purchase animation, and the end-of-game
// store that lets the game go on.
#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "content/Translator.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "core/IGameController.h"
#include "windows/CommandLocationStoreHook.h"
#include "windows/CommandOpenLocationStore.h"
#include "windows/ControllerBank.h"

using namespace windowstest;

namespace {

constexpr const char* kStore = "STORE_LOCATION";

// Records whether the game was told to go on.
class FakeGame final : public IGameController {
public:
    // Counted and not just flagged, so that a second call would show up in the tests as well.
    int continued = 0;
    void onClick(std::shared_ptr<IView>) override {}
    void onInitGame() override {}
    bool tryUseWatchTool() override { return false; }
    void makeDecisionAfterGame() override {}
    bool tryUsePointer(const engine::Vec2&) override { return false; }
    void pauseGame() override {}
    void continueGame() override { ++continued; }
    void exitGame() override {}
};

// Four pointer offers and two timer offers.
constexpr const char* kManyPointersTwoTimers = R"(<?xml version="1.0" encoding="utf-8"?>
<store>
  <product type="POINTER" count="1"><item currency="monet_cur_type" price="1"/></product>
  <product type="TIMER" count="2"><item currency="monet_cur_type" price="1"/></product>
  <product type="POINTER" count="2"><item currency="monet_cur_type" price="1"/></product>
  <product type="POINTER" count="3"><item currency="monet_cur_type" price="1"/></product>
  <product type="TIMER" count="4"><item currency="monet_cur_type" price="1"/></product>
  <product type="POINTER" count="4"><item currency="monet_cur_type" price="1"/></product>
  <product type="ENERGETIC" count="1"><item currency="monet_cur_type" price="1"/></product>
</store>)";

// The helpers address a panel by its node name and read what the open store window shows in it, so
// the tests check the window itself and not the data behind it.
class LocationStore : public WindowsFixture {
protected:
    std::string count(const std::string& panel) const { return text(kStore, panel + ".txt_count"); }
    bool pictureIs(const std::string& panel, const std::string& picture) const {
        // A missing node or one of another type gives null, and the result is then false. The node
        // is called compass whichever tool it shows; the texture alone tells them apart.
        auto* sprite = dynamic_cast<engine::Sprite*>(node(kStore, panel + ".compass"));
        return sprite && sprite->getTexture() == engine::TextureCache::getInstance().getTextureForKey(picture);
    }
    int tools(TypeTool tool) const { return user_->getCountTooolByType(tool); }
};

}  // namespace

TEST_F(LocationStore, ARequestFillsTheOffersOfTheToolItNames) {
    loadPack();
    struct Case {
        const char* request;
        const char* picture;
        const char* description;
    };
    // The last request names neither of the two tools, and the window shows the timer offers for
    // it.
    const Case cases[] = {
        {"pointer", "tools/compass.png", "pointer_desc"},
        {"timer", "tools/watch.png", "timer_desc"},
        {"coffee", "tools/watch.png", "timer_desc"},
    };
    for (const Case& c : cases) {
        CommandOpenLocationStore(c.request).onPressEnded();
        ASSERT_TRUE(modals_->isOpened(kStore)) << c.request;
        EXPECT_EQ(count("right_panel"), "x1") << c.request;
        EXPECT_EQ(count("center_panel"), "x3") << c.request;
        EXPECT_EQ(count("left_panel"), "x5") << c.request;
        for (const char* panel : {"right_panel", "center_panel", "left_panel"})
            EXPECT_TRUE(pictureIs(panel, c.picture)) << c.request << " " << panel;
        EXPECT_EQ(text(kStore, "text_desc"), Translator::getInstance()->t(c.description)) << c.request;
        EXPECT_EQ(text(kStore, "container_crystal.monet_txt"), std::to_string(crystals()));
        // Closed each time, so that the isOpened check of the next round speaks for that round's
        // own request.
        modals_->close(kStore);
    }
}

TEST_F(LocationStore, ShowsAtMostThreeOffersAndAPanelWithoutOneKeepsItsContent) {
    test_support::TempDir pack;
    pack.write("data/services/store/service.xml", kManyPointersTwoTimers);
    loadPack(pack.path().string());

    CommandOpenLocationStore("pointer").onPressEnded();
    // Panels fill from right to left in the order of the file, and timer offers in between are
    // skipped. The fourth pointer offer, "x4", gets no panel.
    EXPECT_EQ(count("right_panel"), "x1");
    EXPECT_EQ(count("center_panel"), "x2");
    EXPECT_EQ(count("left_panel"), "x3");
    modals_->close(kStore);

    CommandOpenLocationStore("timer").onPressEnded();
    // Two timer offers fill the right and centre panels. The left one is not cleared and still
    // shows "x3" from the pointer request before.
    EXPECT_EQ(count("right_panel"), "x2");
    EXPECT_EQ(count("center_panel"), "x4");
    EXPECT_EQ(count("left_panel"), "x3");
    EXPECT_TRUE(pictureIs("center_panel", "tools/watch.png"));
}

TEST_F(LocationStore, APurchaseThePlayerCannotPayOpensTheBankInvitationAndSpendsNothing) {
    loadPack();
    setMoney(0, 0);
    const int pointers = tools(TypeTool::POINTER);
    CommandOpenLocationStore("pointer").onPressEnded();
    // Drops the sounds made so far, so that the list checked below holds only those of the two
    // taps.
    audioEngine_->clear();

    // The sale button and the panel itself both start a purchase, so one of each is tapped.
    for (const char* button : {"right_panel.sale_btn", "left_panel"}) {
        tap(kStore, button);
        EXPECT_TRUE(modals_->isOpened("BANK_INVITE")) << button;
        EXPECT_TRUE(modals_->isOpened(kStore)) << button;
        // Closing the invitation lets the second round prove that it opens again.
        modals_->close("BANK_INVITE");
    }
    // The coin sound goes with every release, paid or not.
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/effects/coin_effect.mp3", "music/effects/coin_effect.mp3"}));
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(crystals(), 0);
    EXPECT_EQ(tools(TypeTool::POINTER), pointers);
}

TEST_F(LocationStore, APaidPurchaseAnimatesThePictureAndUpdatesTheCrystals) {
    loadPack();
    // No coins but ten crystals: the left offer costs four, which leaves the 6 read below.
    setMoney(0, 10);
    const int pointers = tools(TypeTool::POINTER);
    CommandOpenLocationStore("pointer").onPressEnded();
    engine::Node* panel = node(kStore, "left_panel");
    ASSERT_NE(panel, nullptr);
    // Taken before the tap, because the purchase adds one picture to the panel for its flight and
    // the count has to return to this value.
    const size_t before = panel->getChildrenCount();

    tap(kStore, "left_panel.sale_btn");  // five pointers for four crystals

    EXPECT_FALSE(modals_->isOpened("BANK_INVITE"));
    EXPECT_EQ(tools(TypeTool::POINTER), pointers + 5);
    EXPECT_EQ(text(kStore, "container_crystal.monet_txt"), "6");
    ASSERT_EQ(panel->getChildrenCount(), before + 1);
    // The added picture is the last child. It starts exactly where the panel's own picture lies,
    // so it seems to lift off from it.
    engine::Node* flying = panel->getChildren().back().get();
    EXPECT_EQ(flying->getPosition(), node(kStore, "left_panel.compass")->getPosition());
    EXPECT_FLOAT_EQ(flying->getScale(), 0.4f);
    frames(120);  // the flight ends by removing the picture
    EXPECT_EQ(panel->getChildrenCount(), before);
}

TEST_F(LocationStore, OpeningItTurnsTheBankToItsCrystalTab) {
    loadPack();
    // The bank is first turned to its coin tab. Otherwise the crystal tab found at the end might
    // simply be the one it starts with.
    modals_->sendRequestToModalController("BANK", "monet");
    CommandOpenLocationStore("timer").onPressEnded();
    modals_->close(kStore);
    modals_->openAnyWay("BANK", "MODAL_DATA_BANK");
    EXPECT_TRUE(node("BANK", "keeper_crystal")->isVisible());
    EXPECT_FALSE(node("BANK", "keeper_money")->isVisible());
}

TEST_F(LocationStore, TheEndOfGameStoreBuysClosesAndLetsTheGameGoOn) {
    loadPack();
    auto game = std::make_shared<FakeGame>();
    // Coins only: the right-hand timer offer can be paid without crystals.
    setMoney(500, 0);
    // The hook ties the purchase to the waiting game: once paid, the store closes and continueGame
    // is called.
    CommandOpenLocationStore("timer", std::make_shared<CommandLocationStoreHook>(game, TypeTool::TIMER)).onPressEnded();
    ASSERT_TRUE(modals_->isOpened(kStore));
    // Counted before the tap; the right panel sells one piece, hence the plus one below.
    const int timers = tools(TypeTool::TIMER);

    tap(kStore, "right_panel.sale_btn");

    EXPECT_FALSE(modals_->isOpened(kStore));
    // Exactly one call: the game must not be told to go on twice for a single purchase.
    EXPECT_EQ(game->continued, 1);
    EXPECT_EQ(tools(TypeTool::TIMER), timers + 1);
}

TEST_F(LocationStore, TheEndOfGameStoreLeftUnpaidStaysOpenUnderTheInvitation) {
    loadPack();
    auto game = std::make_shared<FakeGame>();
    // With nothing to spend, the purchase is refused, and the hook must neither close the store
    // nor continue the game.
    setMoney(0, 0);
    CommandOpenLocationStore("timer", std::make_shared<CommandLocationStoreHook>(game, TypeTool::TIMER)).onPressEnded();

    tap(kStore, "center_panel");

    EXPECT_TRUE(modals_->isOpened(kStore));
    EXPECT_TRUE(modals_->isOpened("BANK_INVITE"));
    // The player can still pay after a visit to the bank, so the game keeps waiting.
    EXPECT_EQ(game->continued, 0);
}

TEST_F(LocationStore, AHookWhoseGameIsGoneLeavesTheRequestedOffers) {
    loadPack();
    auto game = std::make_shared<FakeGame>();
    auto hook = std::make_shared<CommandLocationStoreHook>(game, TypeTool::TIMER);
    // Drops the last reference while the hook is still in use. The hook must not own the game, or
    // the game would live on and this case would never arise.
    game.reset();
    setMoney(0, 10);
    const int pointers = tools(TypeTool::POINTER);
    // The request names the pointer and the hook the timer, so the compass picture below shows
    // that the request decides once the game is gone.
    CommandOpenLocationStore("pointer", hook).onPressEnded();
    EXPECT_TRUE(pictureIs("right_panel", "tools/compass.png"));

    tap(kStore, "left_panel.sale_btn");
    // A plain location-store purchase: the store stays open.
    EXPECT_TRUE(modals_->isOpened(kStore));
    // The left offer still delivers its five pointers, paid from the ten crystals.
    EXPECT_EQ(tools(TypeTool::POINTER), pointers + 5);
}
