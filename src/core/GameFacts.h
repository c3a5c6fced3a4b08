#pragma once

// The game's own facts in one place: the design size the layouts are drawn
// for, the limits the rules share, the content files the game reads by name,
// and the window and data-set ids its code opens. Node names and paths the
// code looks up in layouts live in content/LayoutContract.h (namespace
// `contract`), included here so one include gives the whole set; the pack
// validator checks the pack against both.
//
// The engine knows none of this: the host passes the design size to the
// director, the loaders take these paths from here.

#include "core/LayoutContract.h"

namespace facts {

// ---- the design area every layout is drawn for (design units)
inline constexpr float kDesignWidth = 1480.f;
inline constexpr float kDesignHeight = 768.f;
// The game scene: the panel of objects to find along the bottom, the
// location frame above it (the location picture must cover the frame).
inline constexpr float kObjectPanelHeight = 80.f;
inline constexpr float kLocationFrameWidth = kDesignWidth;
inline constexpr float kLocationFrameHeight = kDesignHeight - kObjectPanelHeight;

// ---- the screen shapes the game is made for
// Under the fixed-height policy a screen shows the whole design height and
// as much of the width as its shape allows: 1024 units at 4:3, the
// narrowest, 1536 at 2:1, the widest (more than the design width). What a
// player must be able to see and reach (every object's placements, the
// panel's cells and words, the interface) is checked over this table, in
// the tests and by the pack validator alike.
struct ScreenShape {
    const char* name;
    int width, height;  // frame pixels
};
inline constexpr ScreenShape kScreenShapes[] = {
    {"3:2", 960, 640},
    {"4:3", 1024, 768},
    {"design", 1480, 768},
    {"2:1", 2048, 1024},
};

// ---- limits the rules share
// A location earns at most this many stars.
inline constexpr int kMaxStarsPerLocation = 5;

// ---- content files read by name
namespace file {
inline constexpr const char* kLocationList = "data/all_rooms.xml";
inline constexpr const char* kMenu = "data/menu.xml";
// One file per location: kLocationDir + id + kLocationSuffix.
inline constexpr const char* kLocationDir = "data/locations/";
inline constexpr const char* kLocationSuffix = ".xml";
inline constexpr const char* kLocationRules = "data/services/location/service.xml";
inline constexpr const char* kAds = "data/services/ads/service.xml";
inline constexpr const char* kPointsForStar = "data/services/location_progress/points_for_star.xml";
inline constexpr const char* kAward = "data/services/location_progress/award.xml";
inline constexpr const char* kCountSubject = "data/services/location_progress/count_subject.xml";
inline constexpr const char* kAwardMonet = "data/services/location_progress/award_monet.xml";
inline constexpr const char* kTools = "data/services/tools/service.xml";
inline constexpr const char* kToolsEnergy = "data/services/tools/energy.xml";
inline constexpr const char* kLocationEnergy = "data/services/location_energy/service.xml";
inline constexpr const char* kUserService = "data/services/user_service/service.xml";
inline constexpr const char* kHints = "data/services/hints/service.xml";
inline constexpr const char* kStore = "data/services/store/service.xml";
inline constexpr const char* kSugetDemand = "data/services/suget_demand/service.xml";
inline constexpr const char* kSuget = "data/services/suget/service.xml";
inline constexpr const char* kCurrency = "data/services/currency/service.xml";
inline constexpr const char* kStartCurrencies = "data/services/start/currencies.xml";
inline constexpr const char* kBalance = "data/services/balance/service.xml";
inline constexpr const char* kIap = "data/services/iap/service.xml";
inline constexpr const char* kWindowList = "data/services/modal/service.xml";
inline constexpr const char* kWindowDataSets = "data/services/modal_data/service.xml";
}  // namespace file

// ---- window ids (the window list names their layouts)
namespace window {
inline constexpr const char* kInventory = "INVENTORY_MODAL";
inline constexpr const char* kStore = "STORE_MODAL";
inline constexpr const char* kDiary = "DIARY_MODAL";
inline constexpr const char* kBank = "BANK";
inline constexpr const char* kBankInvite = "BANK_INVITE";
inline constexpr const char* kStoreLocation = "STORE_LOCATION";
inline constexpr const char* kAwardMonet = "ANIMATION_WINDOW";
inline constexpr const char* kAwardCrystal = "ANIMATION_WINDOW_CRYSTALL";
inline constexpr const char* kAwardEnergy = "ANIMATION_WINDOW_ENERGY";
inline constexpr const char* kAwardEnergetic = "ANIMATION_WINDOW_ENERGETIC";
inline constexpr const char* kTimer = "TIMER";
inline constexpr const char* kDescription = "DESC_MODAL";
inline constexpr const char* kThreeButtons = "INFO_WITH_THREE_BTNS";
inline constexpr const char* kOneButton = "ONE_BTN_AND_CLOSE";
inline constexpr const char* kCloseNote = "CLOSE_NOTE_MODAL";
inline constexpr const char* kLossCard = "LOSS_CARD";
inline constexpr const char* kQuit = "QUIT_MODAL";
inline constexpr const char* kSettings = "SETTINGS_MODAL";
}  // namespace window

// ---- data-set ids (what a window shows when opened with it)
namespace data {
inline constexpr const char* kInventory = "MODAL_INVENTORY";
inline constexpr const char* kStore = "MODAL_STORE_DATA";
inline constexpr const char* kDiary = "MODAL_DIARY_DATA";
inline constexpr const char* kBank = "MODAL_DATA_BANK";
inline constexpr const char* kBankInvite = "MODAL_INVITE_BANK";
inline constexpr const char* kStoreLocation = "MODAL_DATA_STORE_LOCATION";
inline constexpr const char* kAwardMonet = "MONET_AWARD";
inline constexpr const char* kAwardCrystal = "CRYSTALL_AWARD";
inline constexpr const char* kAwardEnergy = "ENERGY_AWARD";
inline constexpr const char* kAwardEnergetic = "ENERGETIC";
inline constexpr const char* kExitGame = "MODAL_DATA_EXIT_GAME";
inline constexpr const char* kNoInternet = "NO_INET_DATA";
inline constexpr const char* kAdsUnavailable = "ADS_NO_AVAILABLE";
inline constexpr const char* kBlockedLocation = "BLOCK_LOCATION";
inline constexpr const char* kWaitForUpdate = "MODAL_WAIT_FOR_UPDATE";
inline constexpr const char* kTimerTool = "TIMER_DATA";
inline constexpr const char* kBuyTimer = "BUY_DATA";
inline constexpr const char* kUseEnergetic = "USE_ENERGITC";
inline constexpr const char* kNoEnergy = "NOT_ENERGY_DATA";
inline constexpr const char* kBuyEnergetic = "BUY_DATA_ENERGITC";
inline constexpr const char* kAdsView = "ADS_VIEW";
inline constexpr const char* kBuyPointer = "BUY_DATA_POINTER";
inline constexpr const char* kUseEnergeticFromInventory = "MODAL_USE_ENERGITC_FROM_INVENTORY";
inline constexpr const char* kDescription = "MODAL_DESC_DATA";
inline constexpr const char* kLossCard = "MODAL_LOSS_DATA";
inline constexpr const char* kQuit = "MODAL_QUIT_DATA";
inline constexpr const char* kSettings = "MODAL_SETTINGS_DATA";
}  // namespace data

}  // namespace facts
