/*
 * Adds a spacer and a panel to the menu list, then leaves drawing and starting the game to its
 * play helper.
 */
#include "menu/OpenMenuItemPanel.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menu/HelperMenuPanel.h"
#include "menu/HelperPlayPanel.h"

// The copy into entry_ happens before the move because entry_ is declared before play_; keep that
// order.
OpenMenuItemPanel::OpenMenuItemPanel(std::shared_ptr<MenuItemDto> entry)
    : entry_(entry), play_(std::make_shared<HelperPlayPanel>(std::move(entry), HelperPlayPanel::Kind::OPEN)) {}

void OpenMenuItemPanel::init(engine::ui::ListView* list, const engine::Size& panelSize) {
    if (!list) return;
    auto panel = HelperMenuPanel::addSpacerAndPanel(*list, panelSize);
    play_->init(*panel);
}

void OpenMenuItemPanel::goToGame() { play_->goToGame(); }
