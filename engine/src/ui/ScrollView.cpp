/*
 * Implements a scrolling view whose children live in an inner container that is moved within the
 * view, and a list that stacks items in that container. Touches on the view, and those passed on
 * with a child as sender, go through interceptTouchEvent, which tells taps from drags and hands
 * drags to physics_. Wheel turns and jumps stop any motion and set the position directly. The
 * container's y is zero when the bottom of the content shows and most negative when its top does.
 * The list repeats its layout when items or settings change and turns taps into selection events.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine::ui {

namespace {
const std::string kMotionKey = "scroll.motion";

bool scrollsX(ScrollView::Direction d) {
    return d == ScrollView::Direction::HORIZONTAL || d == ScrollView::Direction::BOTH;
}
bool scrollsY(ScrollView::Direction d) {
    return d == ScrollView::Direction::VERTICAL || d == ScrollView::Direction::BOTH;
}
}  // namespace

ScrollView::Ptr ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView() : container_(Node::create()) {
    setAnchorPoint(Vec2::ZERO);
    container_->setAnchorPoint(Vec2::ZERO);
    // Node's version is named explicitly because the override below would try to add the container
    // to itself.
    Node::doAddChild(container_, 0);
    setTouchEnabled(true);
}

ScrollView::~ScrollView() = default;

// Children added to the view end up in the container, so their positions are in container
// coordinates and move with the scrolling.
void ScrollView::doAddChild(Node::Ptr child, int localZOrder) { container_->addChild(std::move(child), localZOrder); }

Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }

void ScrollView::removeAllChildren(bool cleanup) { container_->removeAllChildren(cleanup); }

void ScrollView::setDirection(Direction d) { direction_ = d; }

// The requested size is kept apart from the size in effect, which is never smaller than the view.
// A request of 200 high in a view of 300 gives 300; if the view later shrinks to 150, the stored
// 200 applies again.
void ScrollView::setInnerContainerSize(const Size& size) {
    innerSize_ = size;
    applyInnerSize();
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

// Example: in a view 300 high, content 500 high at y -150 has its top edge at 350, so fromTop is
// -50, meaning 50 are scrolled off the top. Growing the content to 800 gives y = 300 + 50 - 800 =
// -450, and the top edge is at 350 again.
void ScrollView::applyInnerSize() {
    const Size& view = getContentSize();
    const Size old = container_->getContentSize();
    const Size now{std::max(innerSize_.width, view.width), std::max(innerSize_.height, view.height)};
    // Keep the content's distance from the view's top edge: content starts
    // at the top, and resizing either keeps what was shown at the top.
    const float fromTop = old.height == 0.f ? 0.f : viewHeight_ - (container_->getPositionY() + old.height);
    // Updated only after fromTop is worked out, since that needs the view height the container was
    // last placed against.
    viewHeight_ = view.height;
    container_->setContentSize(now);
    const Vec2 p{container_->getPositionX(), view.height - fromTop - now.height};
    container_->setPosition(clampPosition(p, 0.f));
}

void ScrollView::onContentSizeChanged() { applyInnerSize(); }

// The far end of the scroll range, whose other end is zero. Content 800 high in a view of 300
// gives y = -500; content no larger than the view gives 0, so there is nowhere to scroll.
Vec2 ScrollView::minContainerPosition() const {
    const Size& view = getContentSize();
    const Size& c = container_->getContentSize();
    return Vec2{std::min(0.f, view.width - c.width), std::min(0.f, view.height - c.height)};
}

ScrollLimits ScrollView::limits() const {
    return ScrollLimits{minContainerPosition(), getContentSize(), scrollsX(direction_), scrollsY(direction_), bounce_};
}

Vec2 ScrollView::clampPosition(const Vec2& p, float slack) const { return limits().clamp(p, slack); }

// The motion has to stop first, or its next step would move the container away from the position
// set here.
void ScrollView::setInnerContainerPosition(const Vec2& p) {
    stopMotion();
    container_->setPosition(clampPosition(p, 0.f));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

void ScrollView::jumpToTop() { setInnerContainerPosition({container_->getPositionX(), minContainerPosition().y}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition({container_->getPositionX(), 0.f}); }
void ScrollView::jumpToLeft() { setInnerContainerPosition({0.f, container_->getPositionY()}); }
void ScrollView::jumpToRight() { setInnerContainerPosition({minContainerPosition().x, container_->getPositionY()}); }

// Zero percent is the top and 100 the bottom, so the fraction is inverted: with a minimum y of
// -500, 25 percent gives -375. Values outside 0 to 100 are clamped.
void ScrollView::jumpToPercentVertical(float percent) {
    const float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    setInnerContainerPosition({container_->getPositionX(), minContainerPosition().y * (1.f - f)});
}

// Not inverted as the vertical one is, because the left end is already x = 0: with a minimum x of
// -400, 25 percent gives -100.
void ScrollView::jumpToPercentHorizontal(float percent) {
    const float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    setInnerContainerPosition({minContainerPosition().x * f, container_->getPositionY()});
}

// press, track and release all take their times from this one clock, so the times can be compared
// with each other.
double ScrollView::now() const { return Director::getInstance()->getTotalTime(); }

// The physics moves on its own; the director's clock steps it while it does.
void ScrollView::followMotion(bool wasMoving) {
    // wasMoving must be read before the physics call that may change it. Only a change of state
    // schedules or unschedules, so a motion that carries on keeps its single callback.
    if (physics_.isMoving() == wasMoving) return;
    if (wasMoving)
        unschedule(kMotionKey);
    else
        schedule([this](float dt) { stepMotion(dt); }, 0.f, kMotionKey);
}

void ScrollView::stopMotion() {
    const bool wasMoving = physics_.isMoving();
    physics_.stop();
    followMotion(wasMoving);
}

// Called when a finger that caught moving content lifts without dragging. If the physics starts a
// motion back into range, followMotion schedules its steps.
void ScrollView::settle() {
    const bool wasMoving = physics_.isMoving();
    container_->setPosition(physics_.settle(container_->getPosition(), limits(), isRunning()));
    followMotion(wasMoving);
}

void ScrollView::stepMotion(float dt) {
    container_->setPosition(physics_.step(dt, container_->getPosition(), limits()));
    // The step that ends the motion also removes its own callback, so nothing runs each frame
    // while the view is at rest.
    if (!physics_.isMoving()) unschedule(kMotionKey);
}

bool ScrollView::scrollByWheel(float notchesX, float notchesY) {
    if (direction_ == Direction::NONE || dragging_) return false;
    // A list that scrolls one way takes either wheel: turning up or left
    // goes towards the start.
    float dx = 0.f, dy = 0.f;
    // Either wheel drives the single axis: one notch up (notchesY = 1) gives dx = -kWheelStep, and
    // subtracting that below raises the container's x towards 0, the left end.
    if (direction_ == Direction::HORIZONTAL) dx = (notchesX - notchesY) * kWheelStep;
    if (direction_ == Direction::VERTICAL) dy = (notchesX - notchesY) * kWheelStep;
    if (direction_ == Direction::BOTH) {
        dx = notchesX * kWheelStep;
        dy = -notchesY * kWheelStep;
    }
    // x grows to the right, so towards the start (left) is a higher container x.
    const Vec2 from = container_->getPosition();
    // Runs even if the turn then moves nothing, so a wheel turn over gliding content halts it in
    // any case.
    stopMotion();
    const Vec2 to = clampPosition(Vec2{from.x - dx, from.y + dy}, 0.f);
    // The axis that does not scroll keeps its old coordinate, so clamping on it can neither shift
    // the content nor count as movement in the result.
    const Vec2 now{scrollsX(direction_) ? to.x : from.x, scrollsY(direction_) ? to.y : from.y};
    container_->setPosition(now);
    // A view with nothing left to scroll that way leaves the turn to what
    // lies under it (a short text inside a list's tile, the list itself).
    return !(now == from);
}

void ScrollView::onEnter() {
    Widget::onEnter();
    if (!wheelListener_) {
        wheelListener_ = EventListenerMouse::create();
        // Removed in onExit and the destructor, so the capture cannot dangle.
        wheelListener_->onScroll = [this](const Vec2& at, float x, float y) {
            if (!isTouchEnabled() || !isEnabled() || !hitTest(at)) return false;
            return scrollByWheel(x, y);
        };
    }
    // The listener is made once and registered again on each entry; the check prevents a second
    // registration of the same one.
    if (!wheelListener_->isRegistered())
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(wheelListener_, this);
}

void ScrollView::onExit() {
    stopMotion();
    // hasInstance is asked before getInstance, so leaving during shutdown does not call for a
    // director that is no longer there.
    if (wheelListener_ && wheelListener_->isRegistered() && Director::hasInstance())
        Director::getInstance()->getEventDispatcher().removeEventListener(wheelListener_.get());
    Widget::onExit();
}

// One finger owns the view from BEGAN until its ENDED or CANCELED, and touchId_ is negative in
// between. Sender is the view itself or the child widget that received the touch; once the touch
// scrolls or catches a motion, that child's touch is cancelled so it does not also act as a press.
void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    const Vec2 loc = touch->getLocation();
    switch (type) {
        case TouchEventType::BEGAN:
            if (touchId_ >= 0 && touchId_ != touch->getId()) return;  // another finger scrolls
            touchId_ = touch->getId();
            touchStart_ = loc;
            dragging_ = false;
            physics_.press(convertToNodeSpace(loc), now(), container_->getPosition(), limits());
            // A finger on moving content catches it: it stops, and this
            // touch presses nothing.
            touchStoppedMotion_ = physics_.isMoving();
            if (touchStoppedMotion_) {
                stopMotion();
                if (sender != this) sender->cancelCurrentTouch();
                break;
            }
            onContentPressed(sender, loc);
            break;
        case TouchEventType::MOVED: {
            if (touch->getId() != touchId_) return;
            // Only travel along the scrolling axis counts, so a sideways swipe on a vertical view
            // never starts a drag. With both axes it is the straight distance: 3 across and 4 up
            // count as 5.
            if (!dragging_ && direction_ != Direction::NONE) {
                const Vec2 d = loc - touchStart_;
                float along = 0.f;
                if (direction_ == Direction::HORIZONTAL) along = std::fabs(d.x);
                if (direction_ == Direction::VERTICAL) along = std::fabs(d.y);
                if (direction_ == Direction::BOTH) along = std::sqrt(d.x * d.x + d.y * d.y);
                if (along > kDragThreshold) {
                    dragging_ = true;
                    if (sender != this) sender->cancelCurrentTouch();
                }
            }
            // Fed on each move of the owning finger, also before the threshold is passed, so the
            // physics knows the touch from its start when release is called.
            physics_.track(convertToNodeSpace(loc), now());
            if (dragging_) {
                // Both points are converted before subtracting, which gives the step in the view's
                // own units even if a parent is scaled. It covers only the latest move, so the
                // content does not jump by the distance spent reaching the threshold.
                const Vec2 d = convertToNodeSpace(loc) - convertToNodeSpace(touch->getPreviousLocation());
                container_->setPosition(physics_.dragBy(d, container_->getPosition(), limits()));
            }
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() != touchId_) return;
            touchId_ = -1;
            // A drag ends in the physics and never reaches onContentReleased, so scrolling does
            // not count as a tap.
            if (dragging_) {
                dragging_ = false;
                const bool wasMoving = physics_.isMoving();
                container_->setPosition(physics_.release(now(), container_->getPosition(), limits(), isRunning()));
                followMotion(wasMoving);
            } else if (touchStoppedMotion_) {
                settle();  // caught past an end: back to it
            } else if (type == TouchEventType::ENDED) {
                onContentReleased(sender, loc);
            }
            touchStoppedMotion_ = false;
            break;
    }
}

bool ScrollView::onTouchBegan(Touch* touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    interceptTouchEvent(TouchEventType::BEGAN, this, touch);
    return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
    Widget::onTouchMoved(touch);
    interceptTouchEvent(TouchEventType::MOVED, this, touch);
}

void ScrollView::onTouchEnded(Touch* touch) {
    Widget::onTouchEnded(touch);
    // Lifting the finger outside the view is passed on as CANCELED: a drag is still released, but
    // no tap is reported.
    interceptTouchEvent(hitTest(touch->getLocation()) ? TouchEventType::ENDED : TouchEventType::CANCELED, this,
                        touch);
}

void ScrollView::onTouchCancelled(Touch* touch) {
    Widget::onTouchCancelled(touch);
    interceptTouchEvent(TouchEventType::CANCELED, this, touch);
}

// ---------------------------------------------------------------- ListView

ListView::Ptr ListView::create() { return std::make_shared<ListView>(); }

ListView::ListView() { setDirection(Direction::VERTICAL); }

// Gravity places items across the list's direction, so one that belongs to the other axis is
// replaced by centring: TOP in a vertical list becomes CENTER_HORIZONTAL.
void ListView::setDirection(Direction d) {
    if (d == Direction::BOTH) d = Direction::VERTICAL;  // a list runs one way
    ScrollView::setDirection(d);
    const bool across = d == Direction::HORIZONTAL;
    const bool vertGravity = gravity_ == Gravity::TOP || gravity_ == Gravity::BOTTOM || gravity_ == Gravity::CENTER_VERTICAL;
    if (across && !vertGravity) gravity_ = Gravity::CENTER_VERTICAL;
    if (!across && vertGravity) gravity_ = Gravity::CENTER_HORIZONTAL;
    doLayout();
}

void ListView::setGravity(Gravity g) {
    gravity_ = g;
    doLayout();
}

void ListView::setItemsMargin(float margin) {
    margin_ = margin;
    doLayout();
}

void ListView::pushBackCustomItem(std::shared_ptr<Node> item) {
    // A null item, or one that already has a parent, is ignored without notice; callers must
    // detach an item before adding it.
    if (!item || item->getParent()) return;
    addChild(item);
    items_.push_back(std::move(item));
    doLayout();
}

void ListView::insertCustomItem(std::shared_ptr<Node> item, size_t index) {
    if (!item || item->getParent()) return;
    addChild(item);
    // An index past the end appends: index 9 in a list of three inserts at position 3.
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), std::move(item));
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
    // This copy keeps the item alive after the erase, for the parent check and removal that
    // follow.
    auto item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    if (item->getParent() == getInnerContainer()) item->removeFromParent();
    doLayout();
}

void ListView::removeAllItems() {
    for (auto& item : items_)
        if (item->getParent() == getInnerContainer()) item->removeFromParent();
    items_.clear();
    selected_ = pressed_ = -1;
    doLayout();
}

// Also removes children that were added without being items, which removeAllItems leaves in place.
void ListView::removeAllChildren(bool cleanup) {
    items_.clear();
    selected_ = pressed_ = -1;
    ScrollView::removeAllChildren(cleanup);
    doLayout();
}

long ListView::getIndex(const Node* item) const {
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item) return static_cast<long>(i);
    return -1;
}

void ListView::onContentSizeChanged() {
    ScrollView::onContentSizeChanged();
    doLayout();
}

// The first pass measures the items so the container can be sized, the second places them. Three
// items 100 high with a margin of 10 total 320; in a view 400 high the container stays 400 and the
// items' bottoms lie at 300, 190 and 80, so a short list hangs from the top.
void ListView::doLayout() {
    const Size view = getContentSize();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0.f;
    size_t placed = 0;
    for (auto& item : items_) {
        // An item taken out of the container elsewhere stays in items_ but gets neither space nor
        // margin.
        if (item->getParent() != getInnerContainer()) continue;
        const Size s = item->getContentSize();
        total += (horizontal ? s.width * std::fabs(item->getScaleX()) : s.height * std::fabs(item->getScaleY()));
        ++placed;
    }
    if (placed > 1) total += margin_ * static_cast<float>(placed - 1);
    setInnerContainerSize(horizontal ? Size{total, view.height} : Size{view.width, total});
    // Read back rather than reusing total, because the container may have been enlarged to fill
    // the view.
    const Size inner = getInnerContainerSize();

    float cursor = 0.f;
    for (auto& item : items_) {
        if (item->getParent() != getInnerContainer()) continue;
        const Size cs = item->getContentSize();
        const float w = cs.width * std::fabs(item->getScaleX());
        const float h = cs.height * std::fabs(item->getScaleY());
        const Vec2 a = item->getAnchorPoint();
        float x = 0.f, y = 0.f;  // bottom-left of the item's box
        if (horizontal) {
            x = cursor;
            cursor += w + margin_;
            if (gravity_ == Gravity::TOP) y = inner.height - h;
            else if (gravity_ == Gravity::BOTTOM) y = 0.f;
            else y = (inner.height - h) * 0.5f;
        } else {
            y = inner.height - cursor - h;
            cursor += h + margin_;
            if (gravity_ == Gravity::LEFT) x = 0.f;
            else if (gravity_ == Gravity::RIGHT) x = inner.width - w;
            else x = (inner.width - w) * 0.5f;
        }
        // A node's position is that of its anchor point, so the anchor's share of the scaled size
        // is added to the box's corner.
        item->setPosition(x + a.x * w, y + a.y * h);
    }
}

// Puts the chosen point of the item at the chosen point of the view, as far as the scroll range
// allows. With a view 400 high, both ratios 0.5 and the item's centre at y 700, the container goes
// to 200 - 700 = -500. Only the list's own axis changes.
void ListView::jumpToItem(size_t index, const Vec2& positionRatioInView, const Vec2& itemAnchor) {
    Node* item = getItem(index);
    if (!item) return;
    // The item's box is read next, so its position has to be current.
    doLayout();
    const Rect box = item->getBoundingBox();
    const Vec2 point{box.getMinX() + itemAnchor.x * box.size.width, box.getMinY() + itemAnchor.y * box.size.height};
    const Size view = getContentSize();
    Vec2 p = getInnerContainerPosition();
    const Vec2 target{positionRatioInView.x * view.width - point.x, positionRatioInView.y * view.height - point.y};
    if (getDirection() == Direction::HORIZONTAL) p.x = target.x;
    else p.y = target.y;
    setInnerContainerPosition(p);
}

// Climbs from the touched widget to the direct child of the container that holds it, so a button
// deep inside an item yields that item's index. A container child that is not an item gives -1.
long ListView::itemAt(Widget* sender, const Vec2& worldPoint) const {
    if (sender && sender != this) {
        for (const Node* n = sender; n; n = n->getParent())
            if (n->getParent() == getInnerContainer()) return getIndex(n);
        // The widget has left the list during the touch (its panel was
        // redrawn): the item under the finger is the one it belonged to.
    }
    const Vec2 p = getInnerContainer()->convertToNodeSpace(worldPoint);
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i]->getParent() == getInnerContainer() && items_[i]->isVisible() &&
            items_[i]->getBoundingBox().containsPoint(p))
            return static_cast<long>(i);
    return -1;
}

void ListView::addEventListener(EventCallback callback) {
    if (callback)
        callback_ = std::make_shared<EventCallback>(std::move(callback));
    else
        callback_.reset();
}

void ListView::notify(EventType type) {
    if (!callback_) return;
    // The callback may drop the last outside reference to the list or replace the listener; these
    // two copies keep both alive until it returns. The list must be owned by a shared_ptr, as
    // create() makes it, or shared_from_this throws.
    auto self = shared_from_this();
    auto cb = callback_;
    (*cb)(this, type);
}

// The selection changes on the press already and stays even if the touch then turns into a drag. A
// press that misses the items leaves the previous selection alone.
void ListView::onContentPressed(Widget* sender, const Vec2& worldPoint) {
    pressed_ = itemAt(sender, worldPoint);
    if (pressed_ < 0) return;
    selected_ = pressed_;
    notify(EventType::ON_SELECTED_ITEM_START);
}

// Only a release on the item that was pressed counts: pressing item 2 and lifting over item 3
// sends no end event and leaves 2 selected.
void ListView::onContentReleased(Widget* sender, const Vec2& worldPoint) {
    const long idx = itemAt(sender, worldPoint);
    const long was = pressed_;
    pressed_ = -1;
    if (idx < 0 || idx != was) return;
    selected_ = idx;
    notify(EventType::ON_SELECTED_ITEM_END);
}

}  // namespace engine::ui
