#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "game/IComponent.h"

namespace engine {
class EventListenerMouse;
namespace ui {
class Button;
}
}  // namespace engine

class IView;
class PanZoomLayer;

// The zoom controls of the game frame. The magnifier button switches
// between the smallest and the largest scale, easing there in kEaseSeconds
// around the middle of what the screen shows; it tracks only its own
// presses, so after a pinch the next press may repeat the current state.
// A mouse wheel over the picture zooms around the pointer by kWheelStep per
// notch: every notch the same ratio, so the steps feel even from the
// smallest scale to the largest.
class ComponentZoom : public IComponent, public std::enable_shared_from_this<ComponentZoom> {
public:
    static constexpr float kEaseSeconds = 0.25f;
    static constexpr float kWheelStep = 1.06f;
    static constexpr int kEaseTag = 0x200b;

    explicit ComponentZoom(const std::shared_ptr<IView>& view) : view_(view) {}
    ~ComponentZoom() override;
    void init(engine::Node* root) override;
    void initSprite();
    // What a release on the button does.
    void toggle();
    bool isZoomedIn() const { return zoomedIn_; }
    // Zooms by wheel notches around a world point; false when the point is
    // off the picture.
    bool wheel(const engine::Vec2& worldPoint, float notches);

private:
    void easeTo(float scale);

    std::weak_ptr<IView> view_;
    bool zoomedIn_ = false;
    engine::ui::Button* button_ = nullptr;
    // The scene root's picture layer; both live as long as the game scene.
    PanZoomLayer* layer_ = nullptr;
    std::shared_ptr<engine::EventListenerMouse> wheel_;
};
