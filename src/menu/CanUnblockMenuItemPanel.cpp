#include "menu/CanUnblockMenuItemPanel.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "menu/HelperMenuPanel.h"
#include "menu/StateCanPlay.h"
#include "menu/StateCanUnblock.h"

CanUnblockMenuItemPanel::CanUnblockMenuItemPanel(std::shared_ptr<MenuItemDto> entry) : entry_(std::move(entry)) {}

void CanUnblockMenuItemPanel::init(engine::ui::ListView* list, const engine::Size& panelSize) {
    canUnblock_ = std::make_shared<StateCanUnblock>(entry_, weak_from_this());
    canPlay_ = std::make_shared<StateCanPlay>(entry_);
    if (!list) return;
    layout_ = HelperMenuPanel::addSpacerAndPanel(*list, panelSize).get();
    changeState(TypeStatePanel::CAN_UNBLOCK);
}

void CanUnblockMenuItemPanel::changeState(TypeStatePanel state) {
    if (!layout_) return;
    // The button whose release asked for the change is among these; a
    // widget keeps itself alive until its callback has returned.
    layout_->removeAllChildren();
    state_ = state;
    if (state == TypeStatePanel::CAN_PLAY) current_ = canPlay_;
    else current_ = canUnblock_;
    current_->init(layout_);
}
