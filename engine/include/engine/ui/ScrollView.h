#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/ui/ScrollPhysics.h"
#include "engine/ui/Widget.h"

namespace engine {
class EventListenerMouse;
}

namespace engine::ui {

// A window onto a larger inner container that the finger drags. Children
// added to the scroll view go into the inner container (and are found there
// by name). With clipping on, content outside the view is neither drawn nor
// touchable. Touches taken by widgets inside still scroll the view: once
// the finger has moved past a small threshold along a scrolling direction
// the view takes the touch over and the widget gets CANCELED.
//
// It moves as a phone's list does (ScrollPhysics), on the director's clock:
// a release with speed glides on and slows down; with bounce on, a drag past
// an end follows the finger with resistance, a glide into an end overshoots
// a little, and both spring back to the end; with bounce off the content
// stops at the ends. A touch that lands while the content moves stops it and
// is not a tap. A mouse wheel over the view scrolls it by kWheelStep per notch.
class ScrollView : public Widget {
public:
    using Ptr = std::shared_ptr<ScrollView>;
    enum class Direction { NONE, VERTICAL, HORIZONTAL, BOTH };
    // Movement (design units) after which a touch becomes a drag.
    static constexpr float kDragThreshold = 10.f;
    static constexpr float kWheelStep = 60.f;
    // Container positions along the scrolling axis where the content comes
    // to rest after a drag or a glide (a phone's paging: a list of cards
    // settles on the nearest card); empty, the content rests where it
    // stops. The wheel and the jumps are not settled.
    void setRestingPositions(std::vector<float> positions) { physics_.setRestingPositions(std::move(positions)); }
    const std::vector<float>& getRestingPositions() const { return physics_.getRestingPositions(); }

    static Ptr create();
    ScrollView();
    ~ScrollView() override;
    const char* kindName() const override { return "ScrollView"; }

    virtual void setDirection(Direction d);
    Direction getDirection() const { return direction_; }
    // At least the view's own size.
    void setInnerContainerSize(const Size& size);
    const Size& getInnerContainerSize() const;
    Node* getInnerContainer() const { return container_.get(); }
    // Clamped to the scrollable range.
    void setInnerContainerPosition(const Vec2& p);
    const Vec2& getInnerContainerPosition() const;

    void setClippingEnabled(bool on) { clipping_ = on; }
    bool isClippingEnabled() const { return clipping_; }
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool on) { scrollBar_ = on; }
    bool isScrollBarEnabled() const { return scrollBar_; }
    bool isDragging() const { return dragging_; }
    // Gliding after a flick or springing back to an end.
    bool isMoving() const { return physics_.isMoving(); }
    // Design units per second of the glide (zero at rest).
    const Vec2& getGlideVelocity() const { return physics_.velocity(); }
    // Stops a glide or a spring-back where the content is now.
    void stopMotion();
    // Scrolls by wheel notches (positive: towards the start, as a wheel
    // turned up does), within the ends. Returns whether anything moved.
    bool scrollByWheel(float notchesX, float notchesY);

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top / left, 100 = bottom / right.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);

    // Container range: the lowest and highest container position.
    Vec2 minContainerPosition() const;
    Vec2 maxContainerPosition() const { return Vec2::ZERO; }

    bool clipsChildren() const override { return clipping_; }
    Node* getChildByName(const std::string& name) const override;
    void removeAllChildren(bool cleanup = true) override;

protected:
    void onEnter() override;
    void onExit() override;
    void doAddChild(Node::Ptr child, int localZOrder) override;
    void onContentSizeChanged() override;
    bool wantsDescendantTouches() const override { return true; }
    void interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) override;
    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

    // Hooks for lists: a touch started on / was released on (without a drag)
    // the content at this world point, through this widget.
    virtual void onContentPressed(Widget* sender, const Vec2& worldPoint) {}
    virtual void onContentReleased(Widget* sender, const Vec2& worldPoint) {}

    Vec2 clampPosition(const Vec2& p, float slack) const;
    void applyInnerSize();

private:
    // The ends and axes the physics moves the container within.
    ScrollLimits limits() const;
    double now() const;  // the director's clock, for the finger's samples
    // Schedules or ends the stepping as the physics started or ended a
    // motion since `wasMoving` was read.
    void followMotion(bool wasMoving);
    void settle();
    void stepMotion(float dt);

    std::shared_ptr<Node> container_;
    std::shared_ptr<EventListenerMouse> wheelListener_;
    Size innerSize_;
    float viewHeight_ = 0.f;
    Direction direction_ = Direction::VERTICAL;
    bool clipping_ = false;
    bool bounce_ = false;
    bool scrollBar_ = true;
    bool dragging_ = false;
    // The current touch landed on moving content: it stopped it, and its
    // release is no tap.
    bool touchStoppedMotion_ = false;
    int touchId_ = -1;
    Vec2 touchStart_;
    ScrollPhysics physics_;
};

// A scroll view whose content is a row (horizontal) or column (vertical) of
// items laid out in the order they were added. Reports item selection: a
// touch released on an item without scrolling ends a selection with that
// item's index (every item counts, spacers included).
class ListView : public ScrollView {
public:
    using Ptr = std::shared_ptr<ListView>;
    enum class EventType { ON_SELECTED_ITEM_START, ON_SELECTED_ITEM_END };
    using EventCallback = std::function<void(Node* sender, EventType type)>;
    enum class Gravity { LEFT, RIGHT, CENTER_HORIZONTAL, TOP, BOTTOM, CENTER_VERTICAL };

    static Ptr create();
    ListView();
    const char* kindName() const override { return "ListView"; }

    void setDirection(Direction d) override;
    void pushBackCustomItem(std::shared_ptr<Node> item);
    void insertCustomItem(std::shared_ptr<Node> item, size_t index);
    void removeItem(size_t index);
    void removeAllItems();
    const std::vector<std::shared_ptr<Node>>& getItems() const { return items_; }
    Node* getItem(size_t index) const { return index < items_.size() ? items_[index].get() : nullptr; }
    // -1 when the node is not an item.
    long getIndex(const Node* item) const;
    void setItemsMargin(float margin);
    float getItemsMargin() const { return margin_; }
    // Placement across the scrolling direction.
    void setGravity(Gravity g);

    // Lays the items out again (after an item changed its size).
    void doLayout();
    // Scrolls at once so that the item's point at `itemAnchor` (fractions of
    // its size) lies at `positionRatioInView` (fractions of the view), within
    // the scrollable range.
    void jumpToItem(size_t index, const Vec2& positionRatioInView, const Vec2& itemAnchor);

    void addEventListener(EventCallback callback);
    long getCurSelectedIndex() const { return selected_; }

    void removeAllChildren(bool cleanup = true) override;

protected:
    void onContentSizeChanged() override;
    void onContentPressed(Widget* sender, const Vec2& worldPoint) override;
    void onContentReleased(Widget* sender, const Vec2& worldPoint) override;

private:
    long itemAt(Widget* sender, const Vec2& worldPoint) const;
    void notify(EventType type);

    std::vector<std::shared_ptr<Node>> items_;
    float margin_ = 0.f;
    Gravity gravity_ = Gravity::CENTER_HORIZONTAL;
    std::shared_ptr<EventCallback> callback_;
    long selected_ = -1;
    long pressed_ = -1;
};

}  // namespace engine::ui
