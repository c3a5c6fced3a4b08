/*
 * Zooms the game's picture by a toggle button and by the mouse wheel. When the root has a
 * PanZoomLayer child, both work on that layer: the button eases to one of its scale limits, the
 * wheel steps around the cursor. Without such a layer the button uses the view's own zoom methods
 * and no wheel listener is made. Both layer paths hold one point still by moving the layer against
 * the growth of its scale.
 */
#include "game/ComponentZoom.h"

#include <algorithm>
#include <cmath>

#include "core/LayoutContract.h"
#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/ui/Button.h"
#include "game/IView.h"
#include "game/PanZoomLayer.h"

// The dispatcher is reached only while the director exists, since this may run after the director
// is gone.
ComponentZoom::~ComponentZoom() {
    if (wheel_ && wheel_->isRegistered() && engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(wheel_.get());
}

void ComponentZoom::init(engine::Node* root) {
    if (!root) return;
    // The loop does not stop at a match, so with several such layers the last child wins.
    for (const auto& child : root->getChildren())
        if (auto* layer = dynamic_cast<PanZoomLayer*>(child.get())) layer_ = layer;
    if (layer_) {
        std::weak_ptr<ComponentZoom> weak = weak_from_this();
        wheel_ = engine::EventListenerMouse::create();
        wheel_->onScroll = [weak](const engine::Vec2& at, float, float notches) {
            auto self = weak.lock();
            return self && self->wheel(at, notches);
        };
        engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(wheel_, layer_);
    }
    button_ = root->findAs<engine::ui::Button>(contract::frame::kBtnZoom);
    if (!button_) return;
    button_->setLocalZOrder(100);
    zoomedIn_ = false;
    initSprite();
    // The button outlives the component when the scene goes down.
    std::weak_ptr<ComponentZoom> weak = weak_from_this();
    button_->addTouchEventListener([weak](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (auto self = weak.lock()) self->toggle();
    });
}

void ComponentZoom::toggle() {
    if (auto view = view_.lock()) {
        if (!layer_) {
            if (zoomedIn_)
                view->zoomOut();
            else
                view->zoomIn();
        } else {
            easeTo(zoomedIn_ ? layer_->GetMinScale() : layer_->GetMaxScale());
        }
    }
    // The flip comes before initSprite, which chooses the pictures from the new state.
    zoomedIn_ = !zoomedIn_;
    initSprite();
}

// The point of the picture in the middle of the screen's part of the frame
// stays there while the scale eases; the bounded position keeps the picture
// over the frame at every step.
void ComponentZoom::easeTo(float scale) {
    PanZoomLayer* layer = layer_;
    engine::Node* frame = layer->getParent();
    // A running ease is stopped before the scale is read, so a quick second tap starts from the
    // scale reached so far and two tweens never pull against each other.
    layer->stopActionByTag(kEaseTag);
    const float s0 = layer->getScale();
    const float s1 = std::clamp(scale, layer->GetMinScale(), layer->GetMaxScale());
    engine::Vec2 centre{layer->getContentSize().width / 2.f, layer->getContentSize().height / 2.f};
    if (frame && engine::Director::hasInstance()) {
        const engine::Size win = engine::Director::getInstance()->getWinSize();
        const engine::Vec2 frameCentreWorld =
            frame->convertToWorldSpace({0.f, frame->getContentSize().height / 2.f});
        // The fixed point takes its x from the middle of the window and its y from the middle of
        // the frame; the x of frameCentreWorld is not used.
        centre = frame->convertToNodeSpace({win.width / 2.f, frameCentreWorld.y});
    }
    // q is the fixed point in the layer's unscaled units. With centre 400, position -100 and scale
    // 2, q is 250; at scale 1 the tween sets position 150, and 150 + 250 * 1 is 400 again.
    const engine::Vec2 q = (centre - layer->getPosition()) * (1.f / s0);
    auto tween = engine::Tween::create(
        kEaseSeconds,
        [layer, s0, s1, q, centre](float t) {
            const float s = s0 + (s1 - s0) * t;
            layer->setScale(s, 0.f);
            layer->setPosition(centre - q * s);
        },
        engine::Tween::Ease::InOut);
    tween->setTag(kEaseTag);
    layer->runAction(tween);
}

bool ComponentZoom::wheel(const engine::Vec2& worldPoint, float notches) {
    if (!layer_ || notches == 0.f || !layer_->isVisibleInHierarchy()) return false;
    engine::Node* frame = layer_->getParent();
    if (!frame) return false;
    const engine::Vec2 local = frame->convertToNodeSpace(worldPoint);
    const engine::Size size = frame->getContentSize();
    // Points exactly on the frame's edge still count as inside; beyond it the scroll is reported
    // as unhandled.
    if (local.x < 0.f || local.y < 0.f || local.x > size.width || local.y > size.height) return false;
    // Without this a running ease would overwrite the wheel's scale at its next step.
    layer_->stopActionByTag(kEaseTag);
    const float s0 = layer_->getScale();
    // Notches act as a power, so one forward and one back cancel out unless a limit was hit in
    // between.
    const float s1 = std::clamp(s0 * std::pow(kWheelStep, notches), layer_->GetMinScale(), layer_->GetMaxScale());
    // Must be taken before setScale, as the conversion depends on the current scale.
    const engine::Vec2 q = layer_->convertToNodeSpace(worldPoint);
    layer_->setScale(s1, 0.f);
    // For q 100 and a scale going from 1 to 1.5 the layer moves by -50, just what the point gained
    // by scaling. At a limit s1 equals s0 and the shift is zero.
    layer_->setPosition(layer_->getPosition() - q * (s1 - s0));
    return true;
}

void ComponentZoom::initSprite() {
    if (!button_) return;
    // The picture shows what the next tap does: the zoom button while zoomed out, the antizoom one
    // while zoomed in.
    if (!zoomedIn_)
        button_->loadTextures("common/button_zoom.png", "common/button_zoom_click.png");
    else
        button_->loadTextures("common/button_antizoom.png", "common/button_antizoom_click.png");
}
