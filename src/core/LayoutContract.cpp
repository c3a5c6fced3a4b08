/*
 * Sets out, as plain tables, the layouts, node paths, windows, data sets and files the program
 * depends on. Small builders assemble the rules of windows that share a shape or repeat a block,
 * and buildLayouts() gathers them with the entries written out by hand. The public accessors keep
 * their tables in function-local statics, built on the first call and returned by const reference.
 * Tables refer to one another by string, through window ids and text keys, so a renamed id or key
 * has to change wherever it is carried.
 */
#include "core/LayoutContract.h"

#include "core/GameFacts.h"

namespace contract {

// The switch has no default, so a compiler that warns about unhandled enumerators can point at a
// kind added without a name. The results are string literals: callers may keep them and must not
// free them.
const char* kindName(NodeKind kind) {
    switch (kind) {
        case NodeKind::Any: return "node";
        case NodeKind::Touchable: return "touchable widget";
        case NodeKind::Button: return "button";
        case NodeKind::Text: return "text";
        case NodeKind::Sprite: return "sprite";
        case NodeKind::ScrollText: return "scroll or list view with a text \"txt\"";
        case NodeKind::LoadingBar: return "loading bar";
    }
    return "node";
}

namespace {

using K = NodeKind;

// The three buttons, header, scroll text and picture every question window has.
std::vector<NodeRule> questionWindow(bool withCancel) {
    std::vector<NodeRule> r = {{"ok", K::Button}, {"menu", K::Button}, {"txt_header", K::Text},
                               {"scroll", K::ScrollText}, {"sprite", K::Sprite}};
    // A rule is a demand on the layout, so cancel is listed only where the caller asks for it:
    // five rules without it, six with it.
    if (withCancel) r.push_back({"cancel", K::Button});
    return r;
}

// Builds on the question window with cancel, seven rules in all, so a change to questionWindow()
// reaches this window too.
std::vector<NodeRule> exitQuestionWindow() {
    std::vector<NodeRule> r = questionWindow(true);
    r.push_back({kExitSettings, K::Button});
    return r;
}

std::vector<NodeRule> settingsWindow() {
    namespace s = settings;
    // The fullscreen row has its own rule because it is hidden as a whole, apart from the two
    // buttons inside it, which the loop below adds.
    std::vector<NodeRule> r = {{"txt_header", K::Text}, {s::kModeText, K::Text}, {s::kFullscreenRow, K::Any},
                               {s::kMusicLevel, K::Any}, {s::kEffectsLevel, K::Any}, {s::kMusicValue, K::Text},
                               {s::kEffectsValue, K::Text}, {s::kNotSaved, K::Text}};
    // The constants already hold whole paths, such as row_fullscreen.fullscreen_on, so they go in
    // without a prefix. A new choice button needs a constant in the header and a place in this
    // list, or no rule covers it.
    for (const char* button : {s::kModeRelaxed, s::kModeNormal, s::kModeExpert, s::kMusicDown, s::kMusicUp,
                               s::kEffectsDown, s::kEffectsUp, s::kLanguageEn, s::kLanguageRu, s::kFullscreenOn,
                               s::kFullscreenOff, s::kClose})
        r.push_back({button, K::Button});
    return r;
}

// One rule set serves the four reward windows, so a node added here is demanded of all four.
// Parent and children are listed separately because each has its own kind.
std::vector<NodeRule> awardWindow() {
    return {{"award", K::Any},
            {"award.sprite", K::Sprite},
            {award::kAmount, K::Text},
            {"target", K::Any},
            {"txt_header", K::Text}};
}

// Eight fixed rules, then two for each offer: 8 + 2 keepers x 3 offers x 2 = 20.
std::vector<NodeRule> bankWindow() {
    std::vector<NodeRule> r = {{"monet_tab", K::Button},      {"crystal_tab", K::Button},
                               {"monet_tab.txt", K::Text},    {"crystal_tab.txt", K::Text},
                               {"keeper_money", K::Any},      {"keeper_crystal", K::Any},
                               {"exit", K::Button},           {"name_window", K::Text}};
    for (const char* keeper : {"keeper_money", "keeper_crystal"})
        for (const char* offer : {"frame_buy_left", "frame_buy_center", "frame_buy_right"}) {
            // The keeper becomes a std::string first because two character pointers cannot be
            // joined with a plus. The first pass gives keeper_money.frame_buy_left, then that path
            // with .btn_buy and .txt_count added.
            const std::string base = std::string(keeper) + "." + offer;
            r.push_back({base + ".btn_buy", K::Button});
            r.push_back({base + ".txt_count", K::Text});
        }
    return r;
}

std::vector<NodeRule> locationStoreWindow() {
    std::vector<NodeRule> r = {{"text_desc", K::Text},
                               {"name_window", K::Text},
                               {"container_crystal.monet_txt", K::Text},
                               {"menu", K::Button}};
    // A panel has to be a button itself and also hold another, sale_btn, so both paths get a rule.
    // Five rules for each of three panels bring the total to 19.
    for (const char* panel : {"right_panel", "center_panel", "left_panel"}) {
        const std::string p = panel;
        r.push_back({p, K::Button});
        r.push_back({p + ".sale_btn", K::Button});
        r.push_back({p + ".price_count", K::Text});
        r.push_back({p + ".txt_count", K::Text});
        r.push_back({p + ".compass", K::Sprite});
    }
    return r;
}

// Runs once, for layouts(). An entry's name is read by its target: a file for Layout, a text key
// for TranslatedLayout, a window id for Window. A new window needs an entry here for its nodes and
// its id in windows().
std::vector<LayoutRules> buildLayouts() {
    // Both loading layouts take a copy of these rules, so the two files must keep the same node
    // names.
    const std::vector<NodeRule> loadingNodes = {{loading::kImg, K::Sprite},
                                                {loading::kHintPanel, K::Any},
                                                {loading::kTxtLoading, K::Text},
                                                {loading::kTxt, K::Text}};
    namespace gi = game_interface;
    // The header names the tools relative to the control layer, so the full paths are joined here:
    // interface_1.watch, and interface_1.watch.txt for its counter.
    const std::string watch = std::string(gi::kLayerCtrl) + "." + gi::kWatch;
    const std::string pointer = std::string(gi::kLayerCtrl) + "." + gi::kPointer;
    const std::string ctrl = std::string(gi::kLayerCtrl) + ".";
    // The last field, needsTimeline, stays false when left out; only the game frame sets it, so
    // that is the one layout whose key frames are required as well as its nodes.
    std::vector<LayoutRules> all = {
        {Target::Layout, layout::kLoading, loadingNodes},
        {Target::Layout, layout::kLoadingGame, loadingNodes},
        {Target::Layout,
         layout::kMenu,
         {{menu::kPanelMenu, K::Any},
          {menu::kPanelMoney, K::Touchable},
          {menu::kPanelMoneyTxt, K::Text},
          {menu::kPanelCrystal, K::Touchable},
          {menu::kPanelCrystalTxt, K::Text},
          {menu::kEnergyTimer, K::Touchable},
          {menu::kEnergyTimerTxt, K::Text},
          {menu::kEnergyTxt, K::Text},
          {menu::kButtonTools, K::Button},
          {menu::kButtonStore, K::Button},
          {menu::kBtnDiary, K::Button},
          {menu::kButtonBank, K::Button},
          {menu::kBtnAudio, K::Button},
          {menu::kButtonSettings, K::Button}}},
        {Target::Layout,
         layout::kGameFrame,
         {{frame::kClock, K::Any},
          {frame::kClockText, K::Text},
          {frame::kNoTime, K::Any},
          {frame::kPlayMode, K::Text},
          {frame::kClockAnimation, K::Any},
          {frame::kBtnZoom, K::Button}},
         /*needsTimeline=*/true},
        {Target::Layout,
         layout::kGameInterface,
         {{gi::kLayerGame, K::Any},
          {gi::kLayerCtrl, K::Any},
          {watch, K::Button},
          {watch + "." + gi::kToolCount, K::Text},
          {pointer, K::Button},
          {pointer + "." + gi::kToolCount, K::Text},
          {ctrl + gi::kExit, K::Button},
          {ctrl + gi::kLoadingFrame, K::Any},
          {ctrl + gi::kLoadingBar, K::LoadingBar},
          {ctrl + gi::kLoadingTxt, K::Text}}},
        {Target::TranslatedLayout,
         layout::kWonSceneKey,
         {{won::kGoMenu, K::Button},
          {won::kPanelWinPoints, K::Any},
          {std::string(won::kPanelWinPoints) + ".txt", K::Text},
          {std::string(won::kPanelWinPoints) + ".point", K::Text},
          {won::kPanelWinMonet, K::Any},
          {std::string(won::kPanelWinMonet) + ".txt", K::Text},
          {std::string(won::kPanelWinMonet) + ".point", K::Text},
          {std::string(won::kPanelWinMonet) + ".point_count", K::Text},
          {won::kPanelInfoStar, K::Any},
          {won::kPanelPointNextStar, K::Any},
          {std::string(won::kPanelPointNextStar) + ".txt", K::Text},
          {std::string(won::kPanelPointNextStar) + ".txt_1", K::Text},
          {std::string(won::kPanelPointNextStar) + ".txt_a", K::Text},
          {std::string(won::kPanelPointNextStar) + ".txt_0", K::Text},
          {won::kYouWonTxt, K::Sprite},
          {won::kPlayMode, K::Text}}},
        {Target::Window,
         "INVENTORY_MODAL",
         {{"tools_btn", K::Button},
          {"energy_btn", K::Button},
          {"menu", K::Button},
          {"container", K::Any},
          {"name_window", K::Text}}},
        {Target::Window,
         "STORE_MODAL",
         {{"tools_btn", K::Button},
          {"energy_btn", K::Button},
          {"menu", K::Button},
          {"container", K::Any},
          {"name_window", K::Text},
          {"container_money_cristal.your_money", K::Text},
          {"container_money_cristal.monet_txt", K::Text},
          {"container_money_cristal.crystall_text", K::Text}}},
        {Target::Window,
         "DIARY_MODAL",
         {{"btn_next", K::Button},
          {"btn_prev", K::Button},
          {"menu", K::Button},
          {"scroll", K::ScrollText},
          {"page", K::Sprite},
          {"header", K::Text}}},
        {Target::Window, "BANK", bankWindow()},
        {Target::Window, "BANK_INVITE", questionWindow(true)},
        {Target::Window, "STORE_LOCATION", locationStoreWindow()},
        {Target::Window, "ANIMATION_WINDOW", awardWindow()},
        {Target::Window, "ANIMATION_WINDOW_CRYSTALL", awardWindow()},
        {Target::Window, "ANIMATION_WINDOW_ENERGY", awardWindow()},
        {Target::Window, "ANIMATION_WINDOW_ENERGETIC", awardWindow()},
        {Target::Window, "TIMER", questionWindow(true)},
        {Target::Window,
         "DESC_MODAL",
         {{"ok", K::Button},
          {"menu", K::Button},
          {"txt_header", K::Text},
          {"scroll", K::ScrollText},
          {"frame", K::Any},
          {"frame.sprite", K::Sprite}}},
        {Target::Window, "INFO_WITH_THREE_BTNS", exitQuestionWindow()},
        {Target::Window, facts::window::kSettings, settingsWindow()},
        {Target::Window, "ONE_BTN_AND_CLOSE", questionWindow(false)},
        {Target::Window, "CLOSE_NOTE_MODAL", {{"menu", K::Button}}},
    };
    return all;
}

}  // namespace

const std::vector<LayoutRules>& layouts() {
    // C++ initialises a local static once, even when several threads make the first call together.
    // Callers may keep references into the table until statics are destroyed at exit.
    static const std::vector<LayoutRules> all = buildLayouts();
    return all;
}

// The ids come from the facts constants, while buildLayouts() spells all but the settings window's
// as literals, so a changed constant needs its literal changed too.
const std::vector<std::string>& windows() {
    namespace w = facts::window;
    static const std::vector<std::string> ids = {
        w::kInventory, w::kStore, w::kDiary, w::kBank, w::kBankInvite,
        w::kStoreLocation, w::kAwardMonet, w::kAwardCrystal, w::kAwardEnergy, w::kAwardEnergetic,
        w::kTimer, w::kDescription, w::kThreeButtons, w::kOneButton, w::kCloseNote, w::kSettings};
    return ids;
}

// A data set lists every window it may open in, because its node paths have to exist in all of
// them. Windows are shared as well: eight sets use the timer window and four the one-button
// window.
const std::vector<DataSetUse>& dataSets() {
    namespace w = facts::window;
    namespace d = facts::data;
    // The aliases keep apart constants of the same name: d::kBank is the data set, w::kBank the
    // window. A further window for a set goes into its inner list, not into a second row.
    static const std::vector<DataSetUse> sets = {
        {d::kInventory, {w::kInventory}},
        {d::kStore, {w::kStore}},
        {d::kDiary, {w::kDiary}},
        {d::kBank, {w::kBank}},
        {d::kBankInvite, {w::kBankInvite}},
        {d::kStoreLocation, {w::kStoreLocation}},
        {d::kAwardMonet, {w::kAwardMonet}},
        {d::kAwardCrystal, {w::kAwardCrystal}},
        {d::kAwardEnergy, {w::kAwardEnergy}},
        {d::kAwardEnergetic, {w::kAwardEnergetic}},
        {d::kExitGame, {w::kThreeButtons}},
        {d::kNoInternet, {w::kOneButton}},
        {d::kAdsUnavailable, {w::kOneButton}},
        {d::kBlockedLocation, {w::kOneButton}},
        {d::kWaitForUpdate, {w::kOneButton}},
        {d::kTimerTool, {w::kTimer}},
        {d::kBuyTimer, {w::kTimer}},
        {d::kUseEnergetic, {w::kTimer}},
        // The playable panel of a just-unblocked location shows it in the
        // three-button window instead.
        {d::kNoEnergy, {w::kTimer, w::kThreeButtons}},
        {d::kBuyEnergetic, {w::kTimer}},
        {d::kAdsView, {w::kTimer}},
        {d::kBuyPointer, {w::kTimer}},
        {d::kUseEnergeticFromInventory, {w::kTimer}},
        {d::kDescription, {w::kDescription}},
        {d::kSettings, {w::kSettings}},
    };
    return sets;
}

const std::vector<std::string>& bankProducts() {
    // Product ids are exact strings, so the doubled l in crystall is part of the id and has to
    // stay as the store knows it.
    static const std::vector<std::string> ids = {"first_crystall_real_lumivale", "second_crystall_real_lumivale",
                                                 "third_crystall_real_lumivale", "first_monet_real_lumivale",
                                                 "second_monet_real_lumivale"};
    return ids;
}

// The list is kept by hand, so a path changed where a picture is used has to change here too.
// Pictures chosen by language are reached through pictureKeys() instead.
const std::vector<std::string>& pictures() {
    static const std::vector<std::string> files = {
        "Button_Normal.png",
        "common/bkg.png",
        "common/button_antizoom.png",
        "common/button_antizoom_click.png",
        "common/button_sound_off.png",
        "common/button_sound_on.png",
        "common/button_zoom.png",
        "common/button_zoom_click.png",
        "common/images/frame.png",
        "common/interface_game/compass.png",
        "common/interface_game/compass_on.png",
        "common/interface_game/no_compass.png",
        "common/interface_game/no_timer.png",
        "common/interface_game/timer.png",
        "common/interface_game/timer_on.png",
        "common/money_mini.png",
        "menu/data/back_panel.png",
        "menu/data/button.png",
        "menu/data/button_close.png",
        "menu/data/energy.png",
        "menu/data/info_panel.png",
        "menu/data/info_panel_open.png",
        "menu/data/mode.png",
        "menu/data/silhouette.png",
        "menu/data/star.png",
        "menu/data/star_close.png",
        "menu/data/txt.png",
        "menu/panel_name.png",
        "modals/bank/panel_off.png",
        "modals/bank/panel_on.png",
        "modals/inventory/images/button_energy_off.png",
        "modals/inventory/images/button_energy_on.png",
        "modals/inventory/images/button_tools_off.png",
        "modals/inventory/images/button_tools_on.png",
        "modals/store/images/buy_button.png",
        "modals/store/images/buy_button_on.png",
        "modals/settings/level.png",
        "modals/common/window_small.png",
    };
    return files;
}

// The subfolder is part of the name: effects lie directly in music/effects or in its common and
// game_scene folders.
const std::vector<std::string>& sounds() {
    static const std::vector<std::string> files = {
        "music/effects/click_on_diary.mp3",
        "music/effects/click_on_first_suget_item.mp3",
        "music/effects/coffee.mp3",
        "music/effects/coin_effect.mp3",
        "music/effects/common/sound_no.mp3",
        "music/effects/common/sound_yes.mp3",
        "music/effects/common/you_win_handled.mp3",
        "music/effects/game_scene/click_miss.mp3",
        "music/effects/object_found.mp3",
        "music/effects/sound_before_open_bank.mp3",
        "music/effects/sound_change_bank_tab.mp3",
        "music/effects/sound_change_page_diary.mp3",
        "music/effects/sound_change_tab_inventory_or_store.mp3",
        "music/effects/sound_in_location.mp3",
        "music/effects/sound_monocle.mp3",
        "music/effects/sound_on_end_time.mp3",
        "music/effects/sound_out_from_inventory.mp3",
        "music/effects/try_close_from_location.mp3",
        "music/effects/watch.mp3",
        "music/menu/sea.mp3",
    };
    return files;
}

// Two vertex and fragment pairs. Both vertex files are called CoolShader.vert, so only the folder
// tells them apart.
const std::vector<std::string>& shaders() {
    static const std::vector<std::string> files = {"shaders/menu/CoolShader.vert", "shaders/menu/custom.frag",
                                                   "shaders/sprite/CoolShader.vert", "shaders/sprite/highlight.frag"};
    return files;
}

// Keys are exact text, including case, punctuation and the trailing space in "For open location "
// and "count is: "; trimming one would make it a different key. The key of the result layout is
// here too, since that layout is named by its translation.
const std::vector<std::string>& textKeys() {
    static const std::vector<std::string> keys = {
        "Loading...", "Found:", layout::kWonSceneKey, "texture_name_loading", "texture_you_won_congrat_txt",
        "point_before", "NEXT", "STAR", "PRIZE", "MONET", "won_point", "go menu!", "play!", "UnBlock!", "Expenses:",
        "Award:", "For open location ", "anymore_1", "anymore_more", "anymore_text", "star_one",
        "stars_many_from_1_to_5", "stars_many", "coin_one", "coins_few", "coins_many", "estimate!", "Coins",
        "Crystalls", "Buy!", "Video!", "Bank", "Inventory", "Store", "YOU_HAVE", "Price", "count is: ", "USE",
        "No", "Yes", "paused_text", "Settings", "settings_mode", "mode_relaxed", "mode_normal", "mode_expert",
        "mode_relaxed_desc", "mode_normal_desc", "mode_expert_desc", "lang_en", "lang_ru", "fullscreen_on",
        "fullscreen_off"};
    return keys;
}

// Both keys are also in textKeys(): there they must have a translation, here that translation must
// be a picture path. A new key belongs in both lists.
const std::vector<std::string>& pictureKeys() {
    static const std::vector<std::string> keys = {"texture_name_loading", "texture_you_won_congrat_txt"};
    return keys;
}

// A further language takes more than a code here: the settings window has one button per language,
// and textKeys() holds a lang_ key for each.
const std::vector<std::string>& languages() {
    static const std::vector<std::string> codes = {"en", "ru"};
    return codes;
}

}  // namespace contract
