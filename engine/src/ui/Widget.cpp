/*
 * Turns touches on a node into a highlight, callbacks and events for an enclosing container, and
 * arbitrates between a size set by the caller and one reported by the renderer. The listener is
 * registered while the widget is running and touch-enabled. One touch is followed at a time:
 * activeTouch_ holds its id from began to ended or cancelled, and is -1 otherwise. Each step
 * updates the state first, then tells the widget's own callback, then the container.
 */
#include "engine/ui/Widget.h"

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine::ui {

Widget::Ptr Widget::create() { return std::make_shared<Widget>(); }

Widget::Widget() { setAnchorPoint(Vec2{0.5f, 0.5f}); }

Widget::~Widget() {
    // The director may already be gone when a widget is destroyed at shutdown, hence the
    // hasInstance() test.
    if (listener_ && listener_->isRegistered() && Director::hasInstance())
        Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
}

void Widget::registerListener() {
    if (listener_ && listener_->isRegistered()) return;
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        // The listener lives no longer than the widget: it is removed in
        // onExit and in the destructor, so the raw capture cannot dangle.
        listener_->onTouchBegan = [this](Touch* t) { return onTouchBegan(t); };
        listener_->onTouchMoved = [this](Touch* t) { onTouchMoved(t); };
        listener_->onTouchEnded = [this](Touch* t) { onTouchEnded(t); };
        listener_->onTouchCancelled = [this](Touch* t) { onTouchCancelled(t); };
    }
    // The listener object is kept between registrations, and setSwallowTouches() may have been
    // called before it existed, so the flag is applied here each time.
    listener_->setSwallowTouches(swallow_);
    Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

void Widget::unregisterListener() {
    if (listener_ && listener_->isRegistered() && Director::hasInstance())
        Director::getInstance()->getEventDispatcher().removeEventListener(listener_.get());
    // A touch in progress is dropped without a callback; clearing the id makes later events for it
    // fail the id checks.
    activeTouch_ = -1;
    setHighlighted(false);
}

void Widget::setTouchEnabled(bool on) {
    if (on == touchEnabled_) return;
    touchEnabled_ = on;
    // Outside a running scene the flag alone changes, and onEnter() registers later.
    if (!isRunning()) return;
    if (on)
        registerListener();
    else
        unregisterListener();
}

void Widget::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    // Disabling a highlighted widget calls onPressStateChanged() twice, here and below; enabled_
    // is already false both times.
    if (!on) setHighlighted(false);
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool on) {
    swallow_ = on;
    if (listener_) listener_->setSwallowTouches(on);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerListener();
}

void Widget::onExit() {
    unregisterListener();
    Node::onExit();
}

bool Widget::isClippedOut(const Vec2& worldPoint) const {
    for (const Node* a = getParent(); a; a = a->getParent()) {
        if (!a->clipsChildren()) continue;
        // Each clipping ancestor tests the point in its own space, so one that excludes it is
        // enough to hide the widget there.
        if (!a->clippingRect().containsPoint(a->convertToNodeSpace(worldPoint))) return true;
    }
    return false;
}

bool Widget::hitTest(const Vec2& worldPoint) const {
    if (!isVisibleInHierarchy()) return false;
    const Size& s = getContentSize();
    const Vec2 p = convertToNodeSpace(worldPoint);
    // The point is in local space, so the plain rectangle from the origin also serves a moved,
    // scaled or rotated widget.
    if (!Rect{0.f, 0.f, s.width, s.height}.containsPoint(p)) return false;
    return !isClippedOut(worldPoint);
}

void Widget::ignoreContentAdaptWithSize(bool ignore) {
    if (ignore == ignoreSize_) return;
    ignoreSize_ = ignore;
    if (ignore) {
        // While this flag is up, setContentSize() takes a size as the renderer's: it neither
        // leaves the ignore mode nor calls onCustomSizeChanged().
        settingRendererSize_ = true;
        Node::setContentSize(rendererSize_);
        settingRendererSize_ = false;
    }
    onCustomSizeChanged();
}

void Widget::setContentSize(const Size& s) {
    if (!settingRendererSize_) ignoreSize_ = false;
    Node::setContentSize(s);
    if (!settingRendererSize_) onCustomSizeChanged();
}

void Widget::setRendererSize(const Size& s) {
    // Stored even when a custom size is in force, because ignoreContentAdaptWithSize(true)
    // restores it.
    rendererSize_ = s;
    if (!ignoreSize_) return;
    settingRendererSize_ = true;
    Node::setContentSize(s);
    settingRendererSize_ = false;
}

void Widget::setHighlighted(bool on) {
    if (on == highlighted_) return;
    highlighted_ = on;
    onPressStateChanged();
}

void Widget::addTouchEventListener(TouchCallback callback) {
    if (callback)
        callback_ = std::make_shared<TouchCallback>(std::move(callback));
    else
        callback_.reset();
}

void Widget::notify(TouchEventType type) {
    if (!callback_) return;
    // The callback may remove this widget from the scene or replace itself.
    auto self = shared_from_this();
    // Copying the shared pointer keeps the running function alive if it calls
    // addTouchEventListener().
    auto cb = callback_;
    (*cb)(this, type);
}

Widget* Widget::findInterceptor() const {
    for (Node* a = getParent(); a; a = a->getParent()) {
        auto* w = dynamic_cast<Widget*>(a);
        if (w && w->wantsDescendantTouches()) return w;
    }
    return nullptr;
}

void Widget::propagate(TouchEventType type, Touch* touch) {
    if (!propagate_) return;
    // The container that saw the touch begin sees it end, even when a
    // callback has meanwhile taken this widget out of it (a panel redrawing
    // itself on release): otherwise the container would wait for that touch
    // forever.
    if (type == TouchEventType::BEGAN) {
        Widget* w = findInterceptor();
        // Held weakly, so a container destroyed during the touch makes lock() return null instead
        // of being kept alive.
        interceptor_ = w ? std::static_pointer_cast<Widget>(w->shared_from_this()) : nullptr;
    }
    auto w = interceptor_.lock();
    // Cleared before the call, so a new touch begun inside it would not lose its own container; w
    // keeps this one alive.
    if (type == TouchEventType::ENDED || type == TouchEventType::CANCELED) interceptor_.reset();
    if (w) w->interceptTouchEvent(type, this, touch);
}

bool Widget::onTouchBegan(Touch* touch) {
    if (!touchEnabled_ || !enabled_ || !isRunning()) return false;
    // One finger at a time; a second one passes on to what lies below.
    if (activeTouch_ >= 0) return false;
    if (!hitTest(touch->getLocation())) return false;
    // Callbacks below may release the last owner, and members are still used after them.
    auto self = shared_from_this();
    activeTouch_ = touch->getId();
    touchCancelled_ = false;
    touchBegan_ = touchMoved_ = touch->getLocation();
    setHighlighted(true);
    notify(TouchEventType::BEGAN);
    propagate(TouchEventType::BEGAN, touch);
    return true;
}

void Widget::onTouchMoved(Touch* touch) {
    if (touch->getId() != activeTouch_) return;
    auto self = shared_from_this();
    touchMoved_ = touch->getLocation();
    // After cancelCurrentTouch() the widget's own callback and highlight stay quiet, but the
    // container goes on receiving the moves.
    if (!touchCancelled_) {
        setHighlighted(hitTest(touchMoved_));
        notify(TouchEventType::MOVED);
    }
    propagate(TouchEventType::MOVED, touch);
}

void Widget::onTouchEnded(Touch* touch) {
    if (touch->getId() != activeTouch_) return;
    auto self = shared_from_this();
    touchEnded_ = touch->getLocation();
    // Released before any callback, so cancelCurrentTouch() called from one does nothing.
    activeTouch_ = -1;
    if (touchCancelled_) {
        // The callback already had its CANCELED from cancelCurrentTouch(); the container still has
        // to learn that the touch is over.
        propagate(TouchEventType::CANCELED, touch);
        return;
    }
    // Decided before the callback, which may move or remove the widget, so callback and container
    // get the same verdict.
    const bool inside = hitTest(touchEnded_);
    setHighlighted(false);
    notify(inside ? TouchEventType::ENDED : TouchEventType::CANCELED);
    propagate(inside ? TouchEventType::ENDED : TouchEventType::CANCELED, touch);
}

void Widget::onTouchCancelled(Touch* touch) {
    if (touch->getId() != activeTouch_) return;
    auto self = shared_from_this();
    touchEnded_ = touch->getLocation();
    activeTouch_ = -1;
    const bool wasCancelled = touchCancelled_;
    setHighlighted(false);
    // Skipped after cancelCurrentTouch(), so one touch gives the callback one CANCELED.
    if (!wasCancelled) notify(TouchEventType::CANCELED);
    propagate(TouchEventType::CANCELED, touch);
}

// Ends the press for the widget's own callback but keeps activeTouch_, so the remaining moves and
// the end still reach the container. The flag is set before notify(), which makes a nested call
// return at once.
void Widget::cancelCurrentTouch() {
    if (activeTouch_ < 0 || touchCancelled_) return;
    auto self = shared_from_this();
    touchCancelled_ = true;
    setHighlighted(false);
    notify(TouchEventType::CANCELED);
}

}  // namespace engine::ui
