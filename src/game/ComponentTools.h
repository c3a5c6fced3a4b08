#pragma once

#include <memory>

#include "game/IComponent.h"
#include "game/ToolButton.h"
#include "services/IListenerUserState.h"

class IGameController;

// The watch button of the game interface: shows how many watches the player
// owns (following every change of the player data) and, on release, spends
// one on the game. With none left, or while a window is open, a tap does
// nothing.
class ComponentTools final : public IComponent, public IListenerUserState {
public:
    static constexpr ToolButton::Pictures kPictures{
        "common/interface_game/timer.png", "common/interface_game/timer_on.png",
        "common/interface_game/no_timer.png", "common/interface_game/no_timer.png"};

    explicit ComponentTools(const std::shared_ptr<IGameController>& controller) : controller_(controller) {}
    void init(engine::Node* controlLayer) override;
    void onChange(bool animated, TypeUserData kind) override;

    engine::ui::Button* getButton() const { return button_.button(); }

private:
    ToolButton button_{TypeTool::TIMER, kPictures};
    std::weak_ptr<IGameController> controller_;
};
