#pragma once

#include <memory>

#include "menu/IMenuItemPanel.h"

class MenuItemDto;

// The coming-soon entry: invites the player to rate the game in its store.
class WaitForUpdateMenuItemPanel final : public IMenuItemPanel,
                                         public std::enable_shared_from_this<WaitForUpdateMenuItemPanel> {
public:
    explicit WaitForUpdateMenuItemPanel(std::shared_ptr<MenuItemDto> entry) : entry_(std::move(entry)) {}
    void init(engine::ui::ListView* list, const engine::Size& panelSize) override;
    void onClick();

private:
    std::shared_ptr<MenuItemDto> entry_;
};
