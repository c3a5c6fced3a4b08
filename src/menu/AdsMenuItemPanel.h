#pragma once

#include <memory>

#include "menu/IMenuItemPanel.h"

class MenuItemDto;

// A cross-promotion entry: its picture and "play!" open the promoted game's
// store page.
class AdsMenuItemPanel final : public IMenuItemPanel, public std::enable_shared_from_this<AdsMenuItemPanel> {
public:
    explicit AdsMenuItemPanel(std::shared_ptr<MenuItemDto> entry) : entry_(std::move(entry)) {}
    void init(engine::ui::ListView* list, const engine::Size& panelSize) override;
    void goToGame();

private:
    std::shared_ptr<MenuItemDto> entry_;
};
