#pragma once

#include <memory>

#include "menu/IStateCanUnBlockPanel.h"

class IStateChangeable;
class MenuItemDto;

namespace engine::ui {
class Button;
}

// The face of a location whose demands are met but which is not open yet:
// "UnBlock!" pays the coin demand and turns the panel playable; the picture
// opens the diary.
class StateCanUnblock final : public IStateCanUnBlockPanel {
public:
    StateCanUnblock(std::shared_ptr<MenuItemDto> entry, std::weak_ptr<IStateChangeable> panel);
    void init(engine::Node* layout) override;
    // What releasing "UnBlock!" does: nothing at all when the location
    // cannot be opened (too few coins).
    void onUnblock();
    void onPicture();
    // The unlock button's price tag, redrawn from the player's coins now.
    void showPrice();

private:
    std::shared_ptr<MenuItemDto> entry_;
    engine::ui::Button* picture_ = nullptr;
    engine::ui::Button* button_ = nullptr;
    engine::Node* info_ = nullptr;
    std::weak_ptr<IStateChangeable> panel_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
