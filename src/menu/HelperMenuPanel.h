#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class Sprite;
class ShaderProgram;
namespace ui {
class Button;
class ListView;
}  // namespace ui
}  // namespace engine

// The drawing steps the menu panels share. Positions are the panel's own
// coordinates (origin at its bottom left) unless a step says it works on the
// picture button, whose coordinates then apply.
class HelperMenuPanel {
public:
    // Pictures and fonts of the panels.
    static constexpr const char* kBackground = "menu/data/back_panel.png";
    static constexpr const char* kButton = "menu/data/button.png";
    static constexpr const char* kButtonClose = "menu/data/button_close.png";
    static constexpr const char* kStar = "menu/data/star.png";
    static constexpr const char* kStarClose = "menu/data/star_close.png";
    static constexpr const char* kPlate = "menu/panel_name.png";
    static constexpr const char* kEnergyIcon = "menu/data/energy.png";
    static constexpr const char* kCoinIcon = "common/money_mini.png";
    static constexpr const char* kModeBadge = "menu/data/mode.png";
    static constexpr const char* kModeWords = "menu/data/txt.png";
    static constexpr const char* kModeSilhouettes = "menu/data/silhouette.png";
    // The notes of a locked panel and of one the player can unblock.
    static constexpr const char* kInfoLocked = "menu/data/info_panel.png";
    static constexpr const char* kInfoUnblockable = "menu/data/info_panel_open.png";
    static constexpr const char* kStarVertexShader = "shaders/menu/CoolShader.vert";
    static constexpr const char* kStarFragmentShader = "shaders/menu/custom.frag";
    // The part of "button_close.png" right of its lock, inside the rim, in
    // shares of the picture's size.
    static constexpr engine::Rect kButtonCloseTitleArea{0.23f, 0.1f, 0.71f, 0.8f};
    static constexpr float kTitleSize = 40.f;
    static constexpr float kUnblockTitleSize = 35.f;

    // Adds the spacer (a fifth of the panel's width, full height) and then
    // the panel node with the background picture; returns the panel.
    static std::shared_ptr<engine::Sprite> addSpacerAndPanel(engine::ui::ListView& list, const engine::Size& panelSize);

    // The picture button: centred horizontally, its centre one action-button
    // height below the panel's centre.
    static std::shared_ptr<engine::ui::Button> addPicture(engine::Node& panel, const std::string& picture);
    // The action button at the middle of the bottom edge, with a translated
    // title.
    static std::shared_ptr<engine::ui::Button> addActionButton(engine::Node& panel, const std::string& image,
                                                               const std::string& titleKey, float titleSize);

    // Runs `action` when a touch is released on the button. With `zoom` the
    // button shrinks while held and is back at full size before the action.
    static void onRelease(engine::ui::Button& button, std::function<void()> action, bool zoom);

    // The star program: the closed star with the open one revealed up to the
    // fraction "percent" of progress. Built once per panel; nullptr (logged)
    // when the shader sources are missing.
    static std::shared_ptr<engine::ShaderProgram> createStarProgram();

    // Five star slots in a row above the picture. The first `full` slots
    // (at most five) show the open star; with `percent` at 0 or more the
    // next slot, if any, shows the closed star filled to that fraction by
    // `program`; the rest show the closed star. Returns the row's node.
    static engine::Node* addStars(engine::Node& panel, const engine::ui::Button& picture, int full, float percent,
                                  const std::shared_ptr<engine::ShaderProgram>& program);
    // The location's translated name on a plate at the picture's bottom.
    static void addPanelName(engine::ui::Button& picture, const std::string& locationId, bool bold);
    // The energy a game costs, right of the picture.
    static void addEnergyCost(engine::Node& panel, const engine::ui::Button& picture, int cost);
    // The coins a won game pays, left of the picture.
    static void addAward(engine::ui::Button& picture, int coins);
    // The badge of the representation mode at the picture's top left:
    // 0 the objects are listed as words, 1 as silhouettes.
    static void addMode(engine::ui::Button& picture, int mode);
    // The price on an unlock button, over its top edge: the coins it costs
    // and, when the player is short, how many more are needed. Replaces the
    // tag already there.
    static void addPriceTag(engine::ui::Button& button, int price, int missing);

    // The translation of a text key.
    static std::string t(const std::string& key);

    // Node names of the drawn parts, for the stored list and for tests.
    static constexpr const char* kPanelName = "panel";
    static constexpr const char* kPictureName = "picture";
    static constexpr const char* kActionName = "action";
    static constexpr const char* kStarsName = "stars";
    static constexpr const char* kPlateName = "panel_name";
    static constexpr const char* kEnergyName = "energy";
    static constexpr const char* kAwardName = "award";
    static constexpr const char* kModeName = "mode";
    static constexpr const char* kInfoName = "info";
    static constexpr const char* kPriceTagName = "price";
};
