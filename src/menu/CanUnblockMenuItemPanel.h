#pragma once

#include <memory>

#include "menu/IMenuItemPanel.h"
#include "menu/IStateChangeable.h"

class IStateCanUnBlockPanel;
class MenuItemDto;
class StateCanPlay;
class StateCanUnblock;

namespace engine {
class Node;
}

// A location that is not open but whose demands are met. It starts in the
// unblock face and turns, once, into the playable face in place, keeping its
// place in the list. Must be owned by a shared pointer before init.
class CanUnblockMenuItemPanel final : public IMenuItemPanel,
                                      public IStateChangeable,
                                      public std::enable_shared_from_this<CanUnblockMenuItemPanel> {
public:
    explicit CanUnblockMenuItemPanel(std::shared_ptr<MenuItemDto> entry);
    void init(engine::ui::ListView* list, const engine::Size& panelSize) override;
    void changeState(TypeStatePanel state) override;

    TypeStatePanel getState() const { return state_; }
    engine::Node* getLayout() const { return layout_; }
    const std::shared_ptr<StateCanPlay>& getStateCanPlay() const { return canPlay_; }

private:
    std::shared_ptr<MenuItemDto> entry_;
    std::shared_ptr<IStateCanUnBlockPanel> current_;
    std::shared_ptr<StateCanUnblock> canUnblock_;
    std::shared_ptr<StateCanPlay> canPlay_;
    engine::Node* layout_ = nullptr;
    TypeStatePanel state_ = TypeStatePanel::CAN_UNBLOCK;
};
