#pragma once

#include <memory>
#include <vector>

#include "core/PanReach.h"
#include "engine/scene/Layer.h"

namespace engine {
class Touch;
class EventListenerTouchAllAtOnce;
}  // namespace engine

class IListenerTouch;

// The layer that holds the location picture. One finger drags it, two
// fingers pinch it, and it never lets the picture leave its pan bounds.
// A tap that no button took is reported to the listener (the game
// controller, which judges it a miss).
//
// Its handlers see only touches that no widget swallowed: the object
// buttons and the panel cells are asked first by the engine's dispatcher.
//
// What a tap is: one finger that went down and up, never strayed more than
// kClickSlop design units from where it began, and whose last move step was
// shorter than kStepForGesture. A second finger at any time makes the whole
// sequence (until every finger is up) a gesture, so lifting a pinch finger
// by finger reports no tap.
//
// Where the screen shows only part of the layer's area (a screen narrower
// than the design width), the parts it hides widen the pan range, so that
// every part of the picture can be dragged into view at every zoom (see
// core/PanReach.h); the host says what the screen shows and what the
// interface covers (setShownArea, setCoveredAreas) and again after a resize.
class PanZoomLayer : public engine::LayerColor {
public:
    static constexpr float kDefaultMaxScale = 3.5f;
    static constexpr float kDefaultMinScale = 1.0f;
    // A move step at least this long makes the step a gesture.
    static constexpr float kStepForGesture = 0.5f;
    // A finger farther than this from its start is dragging, not tapping.
    static constexpr float kClickSlop = 12.f;
    // Share of the way to the fingers' scale that one pinch step goes.
    static constexpr float kPinchFollow = 0.9f;

    // nullptr when init fails.
    static std::shared_ptr<PanZoomLayer> create();
    PanZoomLayer() = default;
    ~PanZoomLayer() override;
    bool init() override;
    const char* kindName() const override { return "PanZoomLayer"; }

    void SetMaxScale(float s) { maxScale_ = s; }
    float GetMaxScale() const { return maxScale_; }
    void SetMinScale(float s) { minScale_ = s; }
    float GetMinScale() const { return minScale_; }
    // The zero rectangle means no bounds. Sets the minimum scale to 1.
    void SetPanBoundsRect(const engine::Rect& bounds);
    const engine::Rect& getPanBounds() const { return bounds_; }
    void Holding() { holding_ = true; }
    void UnHolding() { holding_ = false; }
    bool isHolding() const { return holding_; }
    void setListener(const std::shared_ptr<IListenerTouch>& listener) { listener_ = listener; }

    // The part of the layer's area the screen shows, in the parent's space
    // (the zero rectangle: all of it), and the parts the interface draws
    // over. The position is bounded again at once.
    void setShownArea(const engine::Rect& shown);
    void setCoveredAreas(std::vector<engine::Rect> covered);
    const reach::View& getView() const { return view_; }

    // Moves the picture (through the bounded position, at the current
    // scale) so that `rect`, a rectangle in world space (design units on
    // the screen), lies wholly on the shown part and clear of the
    // interface where it can; nothing moves when it already does. Returns
    // where the layer went and whether the rect is now wholly in view.
    reach::Showing bringIntoView(const engine::Rect& rect);
    // Where bringIntoView would move the layer, without moving it.
    reach::Showing showing(const engine::Rect& rect) const;

    // The layer's scale becomes `scale + delta`, kept within the limits; the
    // position is then bounded again at the new scale.
    using engine::Node::setScale;
    void setScale(float scale, float delta) override;
    // The bounded position: every move the layer makes goes through it.
    virtual void setPosition(engine::Vec2 p);

    // Hooks for subclasses; the game needs none.
    virtual void notifyClick(const engine::Vec2& point);
    virtual void notifyMove(const engine::Vec2& /*point*/, bool /*moved*/) {}
    virtual void notifyScale() {}
    virtual void update(float /*dt*/) {}

    void onEnter() override;
    void onExit() override;

    // The touch handlers, public so tests can drive them without the dispatcher.
    void onTouchesBegan(const std::vector<engine::Touch*>& touches);
    void onTouchesMoved(const std::vector<engine::Touch*>& touches);
    void onTouchesEnded(const std::vector<engine::Touch*>& touches);

    size_t getCountTouches() const { return touches_.size(); }

private:
    void pan(const engine::Touch& touch);
    void pinch(const engine::Touch& first, const engine::Touch& second);
    void releaseTouches();
    void forget(const std::vector<engine::Touch*>& touches);

    std::vector<std::shared_ptr<engine::Touch>> touches_;
    engine::Rect bounds_;
    float maxScale_ = kDefaultMaxScale;
    float minScale_ = kDefaultMinScale;
    bool holding_ = false;
    std::weak_ptr<IListenerTouch> listener_;
    reach::View view_;
    std::shared_ptr<engine::EventListenerTouchAllAtOnce> touchListener_;
    // The current sequence (fingers down since the list was last empty) had
    // a second finger or a drag: it can no longer be a tap.
    bool gesture_ = false;
};
