#pragma once

#include <memory>

#include "game/IComponent.h"

namespace engine::ui {
class Button;
}

class IGameController;

// The exit button of the game interface: asks the controller to confirm
// leaving the location.
class ComponentExit : public IComponent {
public:
    explicit ComponentExit(const std::shared_ptr<IGameController>& controller) : controller_(controller) {}
    void init(engine::Node* root) override;

private:
    engine::ui::Button* button_ = nullptr;
    std::weak_ptr<IGameController> controller_;
};
