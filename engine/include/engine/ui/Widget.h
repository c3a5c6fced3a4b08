#pragma once

#include <functional>
#include <memory>

#include "engine/scene/Node.h"

namespace engine {
class Touch;
class EventListenerTouchOneByOne;
}  // namespace engine

namespace engine::ui {

// Base of the touchable building blocks. A touch-enabled widget registers a
// one-by-one listener with scene-graph priority while it is in the running
// scene, so it is asked before every all-at-once layer handler and, with
// swallowing on (the default), a touch it takes never reaches them.
//
// One callback reports the four events of a touch it took: BEGAN, MOVED,
// ENDED (released on the widget) and CANCELED (released elsewhere, or the
// touch was taken away, e.g. by a list that started to scroll).
class Widget : public Node {
public:
    using Ptr = std::shared_ptr<Widget>;
    enum class TouchEventType { BEGAN, MOVED, ENDED, CANCELED };
    using TouchCallback = std::function<void(Node* sender, TouchEventType type)>;

    static Ptr create();
    Widget();
    ~Widget() override;
    const char* kindName() const override { return "Widget"; }

    void setTouchEnabled(bool on);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches (a button shows its disabled picture).
    virtual void setEnabled(bool on);
    bool isEnabled() const { return enabled_; }
    void setSwallowTouches(bool on);
    bool isSwallowTouches() const { return swallow_; }
    // Whether touches on this widget also reach an enclosing scroll or list
    // view, so it can scroll and report item selection (on by default).
    void setPropagateTouchEvents(bool on) { propagate_ = on; }
    bool isPropagateTouchEvents() const { return propagate_; }

    // Replaces the callback; an empty function removes it.
    void addTouchEventListener(TouchCallback callback);

    // True when the world point lies on the widget's content rectangle as
    // every ancestor's transform places it, the widget and its ancestors are
    // visible, and no clipping ancestor cuts the point away. Opacity does
    // not matter: a fully transparent button still takes touches.
    virtual bool hitTest(const Vec2& worldPoint) const;
    bool isClippedOut(const Vec2& worldPoint) const;

    // Pressed and the finger still on it.
    bool isHighlighted() const { return highlighted_; }
    const Vec2& getTouchBeganPosition() const { return touchBegan_; }
    const Vec2& getTouchMovePosition() const { return touchMoved_; }
    const Vec2& getTouchEndPosition() const { return touchEnded_; }

    // Ends the touch in progress with a CANCELED event; later events of that
    // touch are not reported. Scroll views call it when they start to drag.
    void cancelCurrentTouch();

    // true: the content size follows the widget's own content (picture,
    // text). false: the size set with setContentSize is kept (text wraps in
    // it, pictures stretch to it). setContentSize switches to false.
    virtual void ignoreContentAdaptWithSize(bool ignore);
    bool isIgnoreContentAdaptWithSize() const { return ignoreSize_; }
    void setContentSize(const Size& s) override;

    void onEnter() override;
    void onExit() override;

protected:
    // The size the content itself asks for; applied while adaptation is on.
    void setRendererSize(const Size& s);
    const Size& getRendererSize() const { return rendererSize_; }
    virtual void onPressStateChanged() {}
    virtual void onCustomSizeChanged() {}

    // A touch that a descendant took (or this widget's own touch when it is
    // itself a container), for scroll views to scroll and select.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {}
    // Nearest ancestor widget that wants descendants' touches.
    virtual bool wantsDescendantTouches() const { return false; }

    virtual bool onTouchBegan(Touch* touch);
    virtual void onTouchMoved(Touch* touch);
    virtual void onTouchEnded(Touch* touch);
    virtual void onTouchCancelled(Touch* touch);

private:
    void registerListener();
    void unregisterListener();
    void notify(TouchEventType type);
    void propagate(TouchEventType type, Touch* touch);
    Widget* findInterceptor() const;
    void setHighlighted(bool on);

    std::shared_ptr<EventListenerTouchOneByOne> listener_;
    // The enclosing scroll or list view that takes part in the current touch.
    std::weak_ptr<Widget> interceptor_;
    // Shared so a callback that replaces itself keeps running, without a
    // copy of the function (and its captures) per event.
    std::shared_ptr<TouchCallback> callback_;
    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool swallow_ = true;
    bool propagate_ = true;
    bool highlighted_ = false;
    bool ignoreSize_ = true;
    bool settingRendererSize_ = false;
    int activeTouch_ = -1;
    bool touchCancelled_ = false;
    Size rendererSize_;
    Vec2 touchBegan_, touchMoved_, touchEnded_;
};

}  // namespace engine::ui
