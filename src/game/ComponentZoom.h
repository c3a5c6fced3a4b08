#pragma once

#include <memory>

#include "game/IComponent.h"

namespace engine::ui {
class Button;
}

class IView;

// The magnifier button of the game frame: switches between the smallest and
// the largest scale. It tracks only its own presses, so after a pinch the
// next press may repeat the current state.
class ComponentZoom : public IComponent, public std::enable_shared_from_this<ComponentZoom> {
public:
    explicit ComponentZoom(const std::shared_ptr<IView>& view) : view_(view) {}
    void init(engine::Node* root) override;
    void initSprite();
    // What a release on the button does.
    void toggle();
    bool isZoomedIn() const { return zoomedIn_; }

private:
    std::weak_ptr<IView> view_;
    bool zoomedIn_ = false;
    engine::ui::Button* button_ = nullptr;
};
