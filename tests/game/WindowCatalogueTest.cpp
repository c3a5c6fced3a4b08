// The window catalogue's wiring on the real pack: rebuilt at every menu
// build without doubling anything, the bank's doors, the invitation and the
// windows a pack may leave out.
#include <gtest/gtest.h>

#include <algorithm>

#include "WindowsTestSupport.h"
#include "windows/CommandOpenBank.h"

using namespace windowstest;

namespace {

class WindowCatalogue : public WindowsFixture {
protected:
    // Three menu builds, each on a fresh scene that becomes the running one.
    void buildMenuThreeTimes() {
        for (int i = 0; i < 3; ++i) {
            auto scene = engine::Scene::create();
            director()->replaceScene(scene);
            // One frame runs after the switch, before the windows are wired to the new scene.
            frames(1);
            buildMenu(scene);
        }
    }
    long countOf(const std::string& effect) const {
        // effects() returns a new vector on every call, so it is kept here for begin and end to
        // belong to the same one.
        const auto all = effects();
        return std::count(all.begin(), all.end(), effect);
    }
};

}  // namespace

TEST_F(WindowCatalogue, ThreeMenuBuildsLeaveOnePlayerDataListenerPerWindow) {
    loadPack();
    buildMenuThreeTimes();
    // Drops the writes made while the menus were built, so the counts below come from a single
    // change of the balance.
    modals_->clear();

    user_->addMonet(5, false);
    // Had each build added its own listener, this one change would be written three times.
    EXPECT_EQ(modals_->textWrites("STORE_MODAL", "container_money_cristal.monet_txt"), 1);
    EXPECT_EQ(modals_->textWrites("BANK", "monet_tab.txt"), 1);
    modals_->clear();

    user_->addCountCurrencyByType(TypeCurrency::CRYSTALL, 2, false);
    EXPECT_EQ(modals_->textWrites("STORE_MODAL", "container_money_cristal.crystall_text"), 1);
    EXPECT_EQ(modals_->textWrites("BANK", "crystal_tab.txt"), 1);
    EXPECT_EQ(modals_->textWrites("STORE_LOCATION", "container_crystal.monet_txt"), 1);
    modals_->clear();

    // Energy is on none of these counters; the store rewrites its money anyway.
    user_->addEnergy(-1);
    EXPECT_EQ(modals_->textWrites("BANK", "monet_tab.txt"), 0);
    EXPECT_EQ(modals_->textWrites("BANK", "crystal_tab.txt"), 0);
    EXPECT_EQ(modals_->textWrites("STORE_LOCATION", "container_crystal.monet_txt"), 0);
    EXPECT_EQ(modals_->textWrites("STORE_MODAL", "container_money_cristal.monet_txt"), 1);
}

TEST_F(WindowCatalogue, AfterThreeMenuBuildsATabButtonRunsOneCommand) {
    loadPack();
    buildMenuThreeTimes();
    ASSERT_TRUE(modals_->tryOpen("INVENTORY_MODAL", "MODAL_INVENTORY"));
    // Opening the inventory plays the tab sound too, so the record is emptied before the tap.
    audioEngine_->clear();

    tap("INVENTORY_MODAL", "energy_btn");
    // The sound stands for the command: three stacked commands would play it three times.
    EXPECT_EQ(countOf("music/effects/sound_change_tab_inventory_or_store.mp3"), 1);
    // Pressed pictures stay on a touched button; the selected tab is on top.
    EXPECT_EQ(node("INVENTORY_MODAL", "energy_btn")->getLocalZOrder(), 1);
    EXPECT_EQ(node("INVENTORY_MODAL", "tools_btn")->getLocalZOrder(), 0);
}

TEST_F(WindowCatalogue, TheInventoryOpensOnTheToolsWhateverWasShownLast) {
    loadPack();
    ASSERT_TRUE(modals_->tryOpen("INVENTORY_MODAL", "MODAL_INVENTORY"));
    tap("INVENTORY_MODAL", "energy_btn");
    modals_->close("INVENTORY_MODAL");
    audioEngine_->clear();

    ASSERT_TRUE(modals_->tryOpen("INVENTORY_MODAL", "MODAL_INVENTORY"));
    auto* tools = dynamic_cast<engine::ui::Button*>(node("INVENTORY_MODAL", "tools_btn"));
    auto* energy = dynamic_cast<engine::ui::Button*>(node("INVENTORY_MODAL", "energy_btn"));
    // Both casts give null for a missing node or another type, so they are checked before use.
    ASSERT_TRUE(tools && energy);
    EXPECT_EQ(tools->getNormalFile(), "modals/inventory/images/button_tools_on.png");
    EXPECT_EQ(energy->getNormalFile(), "modals/inventory/images/button_energy_off.png");
    // No tab was tapped since the record was emptied: the one sound comes from opening, which
    // selects the tools tab again.
    EXPECT_EQ(countOf("music/effects/sound_change_tab_inventory_or_store.mp3"), 1);
    EXPECT_EQ(text("INVENTORY_MODAL", "name_window"), "Inventory");
}

TEST_F(WindowCatalogue, OfflineTheBankClosesEveryWindowAndShowsTheNoInternetNotice) {
    loadPack();
    ASSERT_TRUE(modals_->tryOpen("STORE_MODAL", "MODAL_STORE_DATA"));
    // The network goes down only after the store is open, so there is a window for the command to
    // close.
    environment_->online = false;

    CommandOpenBank().onPressEnded();

    EXPECT_FALSE(modals_->isOpened("STORE_MODAL"));
    EXPECT_FALSE(modals_->isOpened("BANK"));
    EXPECT_TRUE(modals_->isOpened("ONE_BTN_AND_CLOSE"));
    // The recorder notes the data set's name only for the overload that takes a name; a data
    // object would show up as "<data>".
    EXPECT_EQ(modals_->openedAnyWay.back(), (std::pair<std::string, std::string>{"ONE_BTN_AND_CLOSE", "NO_INET_DATA"}));
}

TEST_F(WindowCatalogue, TheInvitationsBankButtonOpensTheBankOverAnOpenWindow) {
    loadPack();
    ASSERT_TRUE(modals_->tryOpen("STORE_MODAL", "MODAL_STORE_DATA"));
    modals_->openAnyWay("BANK_INVITE", "MODAL_INVITE_BANK");
    // Leaves only the sounds of the tap, so the first effect below is the button's own.
    audioEngine_->clear();

    tap("BANK_INVITE", "ok");

    EXPECT_EQ(effects().front(), "music/effects/common/sound_yes.mp3");
    EXPECT_FALSE(modals_->isOpened("BANK_INVITE"));
    EXPECT_TRUE(modals_->isOpened("BANK"));
    // The bank comes on top and the store beneath stays open.
    EXPECT_TRUE(modals_->isOpened("STORE_MODAL"));
}

TEST_F(WindowCatalogue, OfflineTheInvitationLeavesOtherWindowsOpen) {
    loadPack();
    ASSERT_TRUE(modals_->tryOpen("STORE_MODAL", "MODAL_STORE_DATA"));
    modals_->openAnyWay("BANK_INVITE", "MODAL_INVITE_BANK");
    environment_->online = false;

    tap("BANK_INVITE", "ok");

    EXPECT_FALSE(modals_->isOpened("BANK_INVITE"));
    EXPECT_FALSE(modals_->isOpened("BANK"));
    EXPECT_TRUE(modals_->isOpened("ONE_BTN_AND_CLOSE"));
    // Unlike CommandOpenBank, which closes the store when offline, the invitation's button closes
    // only the invitation itself.
    EXPECT_TRUE(modals_->isOpened("STORE_MODAL"));
}

TEST_F(WindowCatalogue, RewardWindowsCloseWithTheirSounds) {
    loadPack();
    const std::pair<const char*, const char*> cases[] = {
        {"ANIMATION_WINDOW", "music/effects/coin_effect.mp3"},
        {"ANIMATION_WINDOW_CRYSTALL", "music/effects/coin_effect.mp3"},
        {"ANIMATION_WINDOW_ENERGY", "music/effects/coffee.mp3"},
        {"ANIMATION_WINDOW_ENERGETIC", "music/effects/coin_effect.mp3"},
    };
    for (const auto& [id, sound] : cases) {
        // All four windows open with the same data set, so the difference in sound comes from the
        // window and not from its data.
        ASSERT_TRUE(modals_->tryOpen(id, "MONET_AWARD")) << id;
        audioEngine_->clear();
        window(id)->closeImmediately();
        // 120 frames are two seconds of game time.
        frames(120);  // an animated close runs to its end
        EXPECT_FALSE(modals_->isOpened(id)) << id;
        EXPECT_EQ(countOf(sound), 1) << id;
    }
}

TEST_F(WindowCatalogue, WiringSkipsAWindowThePackDoesNotList) {
    // The folder must last as long as the test reads the pack through it, so it is a local of the
    // whole test.
    test_support::TempDir pack;
    pack.write("data/services/modal/service.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<modals>
  <modal id="STORE_MODAL" path="modal/store.csb" type="usual" data="none"/>
  <modal id="DIARY_MODAL" path="modal/diary.csb" type="usual" data="none"/>
</modals>)");
    // The overlay is searched first, so its list of two windows takes the place of the pack's.
    // Wiring then meets windows it cannot find and must still reach the end.
    loadPack(pack.path().string());
    EXPECT_FALSE(modals_->isPresented("CLOSE_NOTE_MODAL"));
    EXPECT_FALSE(modals_->isPresented("BANK"));

    // The windows that are listed are still wired in full: the title is filled in and the close
    // button works.
    ASSERT_TRUE(modals_->tryOpen("STORE_MODAL", "MODAL_STORE_DATA"));
    EXPECT_EQ(text("STORE_MODAL", "name_window"), "Store");
    tap("STORE_MODAL", "menu");
    EXPECT_FALSE(modals_->isOpened("STORE_MODAL"));
}
