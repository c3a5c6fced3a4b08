/*
 * Moves and scales a picture layer with one or two fingers and reports a clean tap to a weakly
 * held listener. The touch handlers keep a list of the fingers that are down: one finger pans, two
 * pinch, and the last one lifted may count as a tap. Both gestures end in setPosition, which holds
 * the layer within its bounds for the current scale. Whether a touch is still a tap is tracked in
 * gesture_ and in the shared TouchEventManager, and both must agree before the listener is told.
 */
#include "game/PanZoomLayer.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "game/IListenerTouch.h"
#include "game/TouchEventManager.h"

std::shared_ptr<PanZoomLayer> PanZoomLayer::create() {
    auto layer = std::make_shared<PanZoomLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

PanZoomLayer::~PanZoomLayer() = default;

bool PanZoomLayer::init() {
    // Fully transparent: the layer only carries the picture.
    setColor(engine::Color3B{255, 0, 0});
    setOpacity(0);
    setAnchorPoint({0.f, 0.f});
    maxScale_ = kDefaultMaxScale;
    minScale_ = kDefaultMinScale;
    holding_ = false;
    return true;
}

// Also raises or lowers the smallest scale to 1, so it has to follow init, which puts the default
// back. The layer itself is not moved until the next setPosition.
void PanZoomLayer::SetPanBoundsRect(const engine::Rect& bounds) {
    bounds_ = bounds;
    minScale_ = 1.0f;
}

void PanZoomLayer::setScale(float scale, float delta) {
    const float s = std::clamp(scale + delta, minScale_, maxScale_);
    applyScale(s, s);
    // The reachable positions depend on the scale, so the unchanged position is set again to be
    // bounded anew.
    setPosition(getPosition());
}

void PanZoomLayer::setPosition(engine::Vec2 p) {
    engine::Node::setPosition(p);
    // Zero bounds mean no limit, and the position stays as given.
    if (bounds_ == engine::Rect::ZERO) return;
    view_.area = getContentSize();
    engine::Node::setPosition(reach::bound(p, reach::positions(bounds_, view_, getScale())));
}

void PanZoomLayer::setShownArea(const engine::Rect& shown) {
    view_.shown = shown;
    setPosition(getPosition());
}

// Only stored: unlike a new shown area, this does not move the layer at once.
void PanZoomLayer::setCoveredAreas(std::vector<engine::Rect> covered) { view_.covered = std::move(covered); }

reach::Showing PanZoomLayer::showing(const engine::Rect& rect) const {
    // The rect in the layer's own space, where the rule measures it.
    const engine::Vec2 a = convertToNodeSpace(rect.origin);
    const engine::Vec2 b = convertToNodeSpace(rect.origin + engine::Vec2{rect.size.width, rect.size.height});
    // Rebuilt from two converted corners, so the sides stay positive whichever way round the
    // corners come out.
    const engine::Rect own{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    reach::View view = view_;
    view.area = getContentSize();
    return reach::positionShowing(bounds_, view, getScale(), getPosition(), own);
}

reach::Showing PanZoomLayer::bringIntoView(const engine::Rect& rect) {
    const reach::Showing to = showing(rect);
    setPosition(to.position);
    return to;
}

void PanZoomLayer::notifyClick(const engine::Vec2& point) {
    auto listener = listener_.lock();
    if (!listener) return;
    // Stored before the call because onTouchFire carries no point of its own.
    TouchEventManager::getInstance()->setLastTouchPoint(point);
    listener->onTouchFire();
}

void PanZoomLayer::onEnter() {
    engine::LayerColor::onEnter();
    touchListener_ = engine::EventListenerTouchAllAtOnce::create();
    touchListener_->onTouchesBegan = [this](const std::vector<engine::Touch*>& t) { onTouchesBegan(t); };
    touchListener_->onTouchesMoved = [this](const std::vector<engine::Touch*>& t) { onTouchesMoved(t); };
    touchListener_->onTouchesEnded = [this](const std::vector<engine::Touch*>& t) { onTouchesEnded(t); };
    // A cancelled finger (focus lost, the host took the touch away) ends like
    // a lifted one but is never a tap: left in the list it would turn every
    // later drag into a pinch with a finger that no longer exists.
    touchListener_->onTouchesCancelled = [this](const std::vector<engine::Touch*>& t) {
        // Set first, so that onTouchesEnded sees a gesture and reports no tap.
        gesture_ = true;
        onTouchesEnded(t);
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(touchListener_,
                                                                                                 this);
}

void PanZoomLayer::onExit() {
    if (touchListener_) {
        // The listener's callbacks capture this layer, so they must not outlive its time in the
        // scene.
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touchListener_.get());
        touchListener_.reset();
    }
    unscheduleAllCallbacks();
    releaseTouches();
    engine::LayerColor::onExit();
}

void PanZoomLayer::releaseTouches() {
    touches_.clear();
    gesture_ = false;
}

void PanZoomLayer::onTouchesBegan(const std::vector<engine::Touch*>& touches) {
    if (holding_) return;
    // Shared ownership keeps each touch valid between events, until forget or releaseTouches drops
    // it.
    for (engine::Touch* touch : touches) touches_.push_back(touch->shared_from_this());
    if (touches_.size() == 1) {
        TouchEventManager::getInstance()->addEvent(TouchEventManager::TouchEvent::CLICK);
    } else {
        gesture_ = true;
        TouchEventManager::getInstance()->addEvent(TouchEventManager::TouchEvent::GESTURE);
    }
}

void PanZoomLayer::onTouchesMoved(const std::vector<engine::Touch*>& /*touches*/) {
    if (holding_ || !TouchEventManager::getInstance()->canTouch()) return;
    if (touches_.empty()) return;
    if (touches_.size() == 1) {
        pan(*touches_.front());
    } else {
        // Only the two fingers that have been down longest count; a third waits in the list.
        pinch(*touches_[0], *touches_[1]);
    }
}

void PanZoomLayer::pan(const engine::Touch& touch) {
    const engine::Vec2 cur = touch.getLocation();
    const engine::Vec2 prev = touch.getPreviousLocation();
    auto* events = TouchEventManager::getInstance();
    // Measured from where the finger landed, so a slow drag made of steps that each still pass as
    // a CLICK stops being a tap once it has gone far enough.
    if (cur.distance(touch.getStartLocation()) > kClickSlop) gesture_ = true;
    events->addEvent(prev.distance(cur) < kStepForGesture ? TouchEventManager::TouchEvent::CLICK
                                                           : TouchEventManager::TouchEvent::GESTURE);
    setPosition(getPosition() + (cur - prev));
    notifyMove(cur, true);
}

void PanZoomLayer::pinch(const engine::Touch& first, const engine::Touch& second) {
    TouchEventManager::getInstance()->addEvent(TouchEventManager::TouchEvent::GESTURE);
    const engine::Vec2 c1 = first.getLocation(), c2 = second.getLocation();
    const engine::Vec2 p1 = first.getPreviousLocation(), p2 = second.getPreviousLocation();
    const engine::Vec2 mid = (c1 + c2) * 0.5f;
    const engine::Vec2 prevMid = (p1 + p2) * 0.5f;

    const float before = p1.distance(p2);
    // Two fingers that were on one point have no ratio of distances: the
    // step only moves the picture.
    if (before > 0.f) {
        const float s0 = getScale();
        // The point under the fingers, in the layer's own space at the old
        // scale, is what must stay under them.
        const engine::Vec2 q = convertToNodeSpaceAR(mid);
        // The scale that would match the fingers exactly: at scale 1, a distance growing from 100
        // to 150 gives 1.5. Only the kPinchFollow share of the difference is applied.
        const float target = s0 * c1.distance(c2) / before;
        setScale(s0, kPinchFollow * (target - s0));
        const float s1 = getScale();
        // Uses the scale really reached after clamping. With q at (200, 100) and a scale going
        // from 1 to 1.5, the layer shifts by (-100, -50), which keeps that point under the fingers
        // unless the bounds stop it.
        if (s1 != s0) setPosition(getPosition() - q * (s1 - s0));
        notifyScale();
    }
    if (!(mid == prevMid)) setPosition(getPosition() + (mid - prevMid));
}

void PanZoomLayer::onTouchesEnded(const std::vector<engine::Touch*>& touches) {
    if (holding_) {
        // A finger lifted while holding is never a tap, but it must leave
        // the list: kept, it would pair with the next finger as a pinch.
        forget(touches);
        if (touches_.empty()) {
            gesture_ = false;
            TouchEventManager::getInstance()->clearEvents();
        } else {
            // A finger still down may outlast the hold, and its later release must not pass for a
            // tap.
            gesture_ = true;
        }
        return;
    }
    const size_t n = touches_.size();
    // Read before forget, which may drop the last hold on the touch.
    const engine::Vec2 clickPoint = n == 1 ? touches_.front()->getLocation() : engine::Vec2::ZERO;
    forget(touches);
    if (n == 0) return;
    // Copied before the flag is cleared for the next touch. After a pinch the first finger lifted
    // leaves the flag set, so the second, though alone by then, is no tap either.
    const bool wasGesture = gesture_;
    if (touches_.empty()) gesture_ = false;
    const auto last = TouchEventManager::getInstance()->getEvent();
    if (n == 1 && !wasGesture && last == TouchEventManager::TouchEvent::CLICK) notifyClick(clickPoint);
}

// Touches that are not in the list, such as those that began during a hold, are passed over.
void PanZoomLayer::forget(const std::vector<engine::Touch*>& touches) {
    for (engine::Touch* touch : touches) {
        auto it = std::find_if(touches_.begin(), touches_.end(),
                               [touch](const std::shared_ptr<engine::Touch>& t) { return t.get() == touch; });
        if (it != touches_.end()) touches_.erase(it);
    }
}
