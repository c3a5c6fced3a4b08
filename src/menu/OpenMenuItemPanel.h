#pragma once

#include <memory>

#include "menu/IMenuItemPanel.h"

class HelperPlayPanel;
class MenuItemDto;

// A location that is open: shows its stars, energy cost and coin award, and
// starts a game or explains an energy shortage.
class OpenMenuItemPanel final : public IMenuItemPanel {
public:
    explicit OpenMenuItemPanel(std::shared_ptr<MenuItemDto> entry);
    void init(engine::ui::ListView* list, const engine::Size& panelSize) override;
    void goToGame();
    const std::shared_ptr<HelperPlayPanel>& getPlay() const { return play_; }

private:
    std::shared_ptr<MenuItemDto> entry_;
    std::shared_ptr<HelperPlayPanel> play_;
};
