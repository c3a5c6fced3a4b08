#pragma once

#include <string>
#include <vector>

// What the program expects of the content pack, in one place: the layouts it
// loads, every node name and node path it looks up in them (with the kind of
// node it needs there), the windows and data sets it opens, and the
// pictures, sounds, shaders and text keys it names itself. Game code takes
// its names from here; the pack validator checks the pack against it, so a
// renamed node shows up as a finding instead of a silent no-op at run time.
namespace contract {

// ---- layout files the program loads by name
namespace layout {
inline constexpr const char* kLoading = "scenes/loading.csb";
inline constexpr const char* kLoadingGame = "scenes/loading_game.csb";
inline constexpr const char* kMenu = "menu/menu.csb";
inline constexpr const char* kGameFrame = "common/1480x688_.csb";
inline constexpr const char* kGameInterface = "common/interface_1.csb";
// The result layout is named by the translation of this key, per language.
inline constexpr const char* kWonSceneKey = "won_scene";
}  // namespace layout

// ---- node names and paths, by layout
namespace loading {
inline constexpr const char* kImg = "img";
inline constexpr const char* kHintPanel = "hint_panel";
inline constexpr const char* kTxtLoading = "hint_panel.txt_loading";
inline constexpr const char* kTxt = "hint_panel.txt";
}  // namespace loading

namespace menu {
inline constexpr const char* kPanelMenu = "panel_menu";
inline constexpr const char* kPanelMoney = "panel_menu.panel_money";
inline constexpr const char* kPanelMoneyTxt = "panel_menu.panel_money.txt";
inline constexpr const char* kPanelCrystal = "panel_menu.panel_crystal";
inline constexpr const char* kPanelCrystalTxt = "panel_menu.panel_crystal.txt";
inline constexpr const char* kEnergyTimer = "energy_timer";
inline constexpr const char* kEnergyTimerTxt = "energy_timer.txt";
inline constexpr const char* kEnergyTxt = "energy_timer.txt_energy";
inline constexpr const char* kButtonTools = "button_tools";
inline constexpr const char* kButtonStore = "button_store";
inline constexpr const char* kBtnDiary = "btn_diary";
inline constexpr const char* kButtonBank = "button_bank";
inline constexpr const char* kBtnAudio = "btn_audio";
inline constexpr const char* kButtonSettings = "button_settings";
}  // namespace menu

namespace frame {
inline constexpr const char* kClock = "clock";
inline constexpr const char* kClockText = "clock.text";
inline constexpr const char* kNoTime = "clock.no_time";
inline constexpr const char* kPlayMode = "clock.play_mode.txt";
inline constexpr const char* kClockAnimation = "clock_animation";
inline constexpr const char* kBtnZoom = "btn_zoom";
}  // namespace frame

namespace game_interface {
inline constexpr const char* kLayerGame = "interface";
inline constexpr const char* kLayerCtrl = "interface_1";
// Below the control layer.
inline constexpr const char* kWatch = "watch";
inline constexpr const char* kPointer = "pointer";
inline constexpr const char* kToolCount = "txt";
inline constexpr const char* kExit = "exit";
inline constexpr const char* kLoadingFrame = "loading_frame";
inline constexpr const char* kLoadingBar = "loading_frame.loading_bar";
inline constexpr const char* kLoadingTxt = "loading_frame.txt";
}  // namespace game_interface

namespace won {
inline constexpr const char* kGoMenu = "go_menu";
inline constexpr const char* kPanelWinPoints = "panel_win_points";
inline constexpr const char* kPanelWinMonet = "panel_win_monet";
inline constexpr const char* kPanelInfoStar = "panel_info_star";
inline constexpr const char* kPanelPointNextStar = "panel_point_next_star";
inline constexpr const char* kYouWonTxt = "you_won_txt";
inline constexpr const char* kPlayMode = "play_mode";
}  // namespace won

// The settings window: a row of choice buttons for the way to play, the
// language and fullscreen (the row hidden where the window cannot fill
// the screen); down and up buttons, a level and its value for each volume;
// a line saying when the store did not keep a choice.
namespace settings {
inline constexpr const char* kModeRelaxed = "mode_relaxed";
inline constexpr const char* kModeNormal = "mode_normal";
inline constexpr const char* kModeExpert = "mode_expert";
inline constexpr const char* kModeText = "mode_desc";
inline constexpr const char* kMusicDown = "music_down";
inline constexpr const char* kMusicUp = "music_up";
inline constexpr const char* kMusicLevel = "music_level";
inline constexpr const char* kMusicValue = "music_value";
inline constexpr const char* kEffectsDown = "effects_down";
inline constexpr const char* kEffectsUp = "effects_up";
inline constexpr const char* kEffectsLevel = "effects_level";
inline constexpr const char* kEffectsValue = "effects_value";
inline constexpr const char* kLanguageEn = "lang_en";
inline constexpr const char* kLanguageRu = "lang_ru";
inline constexpr const char* kFullscreenRow = "row_fullscreen";
inline constexpr const char* kFullscreenOn = "row_fullscreen.fullscreen_on";
inline constexpr const char* kFullscreenOff = "row_fullscreen.fullscreen_off";
inline constexpr const char* kNotSaved = "not_saved";
inline constexpr const char* kClose = "menu";
}  // namespace settings

// The exit question in a game also offers the settings (hidden in the
// layout, shown for that question only).
inline constexpr const char* kExitSettings = "settings";

// Reward windows: the picture that flies to the counters, with the amount
// awarded under it.
namespace award {
inline constexpr const char* kAmount = "award.txt_count";
}  // namespace award

// Location layouts: the picture the objects lie on, and one button per
// object, a direct child of the root named like the object.
namespace location {
inline constexpr const char* kPicture = "bkg";
// A placement smaller than this (design units, either side) is too hard to tap.
inline constexpr float kMinObjectSide = 40.f;
// Every placement the game may choose (it picks one of the first two).
inline constexpr int kPlacementsUsed = 2;
}  // namespace location

// What a node must be for the code that addresses it.
enum class NodeKind {
    Any,         // any node (positioned, shown, hidden, parented)
    Touchable,   // a widget that takes touches (the code listens on it)
    Button,
    Text,        // a text widget
    Sprite,      // a sprite or an image view (its picture is replaced)
    ScrollText,  // a direct child scroll or list view holding a text widget "txt"
    LoadingBar,
};
const char* kindName(NodeKind kind);

struct NodeRule {
    std::string path;
    NodeKind kind;
};

// Where a set of rules applies.
enum class Target {
    Layout,            // a layout file by resource name
    TranslatedLayout,  // a layout named by the translation of a key, in every language
    Window,            // the layout of a window id from the window list
};

struct LayoutRules {
    Target target;
    std::string name;  // layout file, key or window id
    std::vector<NodeRule> nodes;
    // Key frames the program plays from this layout (checked to exist).
    bool needsTimeline = false;
};

// Every layout, window and node the program addresses.
const std::vector<LayoutRules>& layouts();

// The window ids and data-set ids the program opens or wires, and which
// windows each data set is opened in (its node paths are checked against
// those windows' layouts).
struct DataSetUse {
    std::string dataSet;
    std::vector<std::string> windows;
};
const std::vector<std::string>& windows();
const std::vector<DataSetUse>& dataSets();

// In-app products the bank's buy buttons name.
const std::vector<std::string>& bankProducts();

// Files the program names itself (the content names the rest).
const std::vector<std::string>& pictures();
const std::vector<std::string>& sounds();
const std::vector<std::string>& shaders();
// Text keys the program looks up itself; each language needs them all.
const std::vector<std::string>& textKeys();
// Keys whose translation is a picture path (each language may name its own).
const std::vector<std::string>& pictureKeys();

// The languages the game ships.
const std::vector<std::string>& languages();

}  // namespace contract
