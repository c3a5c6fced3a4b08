#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"

namespace engine::ui {

namespace {
const std::string kMotionKey = "scroll.motion";
// A finger that rested this long before lifting throws nothing.
constexpr double kRestBeforeRelease = 0.08;
// The release speed is measured over about this much of the finger's path.
constexpr double kVelocityWindow = 0.1;
// Past an end, a dragged view moves at most this share of the finger.
constexpr float kDragResistance = 0.5f;
// Stiffness of the end that a glide runs into (1/s, critically damped): a
// 2000 units/s glide overshoots by about 2000 / (e * 15) = 49 units.
constexpr float kOvershootStiffness = 15.f;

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
    Node::doAddChild(container_, 0);
    setTouchEnabled(true);
}

ScrollView::~ScrollView() = default;

void ScrollView::doAddChild(Node::Ptr child, int localZOrder) { container_->addChild(std::move(child), localZOrder); }

Node* ScrollView::getChildByName(const std::string& name) const { return container_->getChildByName(name); }

void ScrollView::removeAllChildren(bool cleanup) { container_->removeAllChildren(cleanup); }

void ScrollView::setDirection(Direction d) { direction_ = d; }

void ScrollView::setInnerContainerSize(const Size& size) {
    innerSize_ = size;
    applyInnerSize();
}

const Size& ScrollView::getInnerContainerSize() const { return container_->getContentSize(); }

void ScrollView::applyInnerSize() {
    const Size& view = getContentSize();
    const Size old = container_->getContentSize();
    const Size now{std::max(innerSize_.width, view.width), std::max(innerSize_.height, view.height)};
    // Keep the content's distance from the view's top edge: content starts
    // at the top, and resizing either keeps what was shown at the top.
    const float fromTop = old.height == 0.f ? 0.f : viewHeight_ - (container_->getPositionY() + old.height);
    viewHeight_ = view.height;
    container_->setContentSize(now);
    const Vec2 p{container_->getPositionX(), view.height - fromTop - now.height};
    container_->setPosition(clampPosition(p, 0.f));
}

void ScrollView::onContentSizeChanged() { applyInnerSize(); }

Vec2 ScrollView::minContainerPosition() const {
    const Size& view = getContentSize();
    const Size& c = container_->getContentSize();
    return Vec2{std::min(0.f, view.width - c.width), std::min(0.f, view.height - c.height)};
}

Vec2 ScrollView::clampPosition(const Vec2& p, float slack) const {
    const Vec2 lo = minContainerPosition();
    const Size& view = getContentSize();
    const float sx = slack * view.width, sy = slack * view.height;
    return Vec2{std::clamp(p.x, lo.x - sx, sx), std::clamp(p.y, lo.y - sy, sy)};
}

void ScrollView::setInnerContainerPosition(const Vec2& p) {
    stopMotion();
    container_->setPosition(clampPosition(p, 0.f));
}

const Vec2& ScrollView::getInnerContainerPosition() const { return container_->getPosition(); }

void ScrollView::jumpToTop() { setInnerContainerPosition({container_->getPositionX(), minContainerPosition().y}); }
void ScrollView::jumpToBottom() { setInnerContainerPosition({container_->getPositionX(), 0.f}); }
void ScrollView::jumpToLeft() { setInnerContainerPosition({0.f, container_->getPositionY()}); }
void ScrollView::jumpToRight() { setInnerContainerPosition({minContainerPosition().x, container_->getPositionY()}); }

void ScrollView::jumpToPercentVertical(float percent) {
    const float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    setInnerContainerPosition({container_->getPositionX(), minContainerPosition().y * (1.f - f)});
}

void ScrollView::jumpToPercentHorizontal(float percent) {
    const float f = std::clamp(percent, 0.f, 100.f) / 100.f;
    setInnerContainerPosition({minContainerPosition().x * f, container_->getPositionY()});
}

Vec2 ScrollView::onAxes(const Vec2& v) const {
    return Vec2{scrollsX(direction_) ? v.x : 0.f, scrollsY(direction_) ? v.y : 0.f};
}

Vec2 ScrollView::outOfRange(const Vec2& p) const {
    return onAxes(p - clampPosition(p, 0.f));
}

namespace {
// Past an end the content follows the finger ever more reluctantly: at
// first at kDragResistance of its speed, never further than the slack.
float rubber(float over, float slack) {
    if (slack <= 0.f) return 0.f;
    const float o = std::fabs(over);
    const float shown = slack * (1.f - 1.f / (o * kDragResistance / slack + 1.f));
    return over < 0.f ? -shown : shown;
}
float unrubber(float shown, float slack) {
    if (slack <= 0.f) return 0.f;
    const float o = std::min(std::fabs(shown), slack * 0.999f);
    const float raw = slack / kDragResistance * (1.f / (1.f - o / slack) - 1.f);
    return shown < 0.f ? -raw : raw;
}
// Where the finger's unresisted position puts the content on one axis.
float shownAlong(float raw, float lowEnd, float slack, bool bounce) {
    const float inside = std::clamp(raw, lowEnd, 0.f);
    return bounce ? inside + rubber(raw - inside, slack) : inside;
}
float rawAlong(float shown, float lowEnd, float slack) {
    const float inside = std::clamp(shown, lowEnd, 0.f);
    return inside + unrubber(shown - inside, slack);
}
}  // namespace

void ScrollView::dragBy(const Vec2& d) {
    const Vec2 lo = minContainerPosition();
    const Size& view = getContentSize();
    dragRaw_ += onAxes(d);
    Vec2 p = container_->getPosition();
    if (scrollsX(direction_)) p.x = shownAlong(dragRaw_.x, lo.x, kBounceSlack * view.width, bounce_);
    if (scrollsY(direction_)) p.y = shownAlong(dragRaw_.y, lo.y, kBounceSlack * view.height, bounce_);
    container_->setPosition(p);
}

void ScrollView::recordSample(const Vec2& localPoint) {
    const double now = Director::getInstance()->getTotalTime();
    samples_[sampleNext_] = Sample{localPoint, now};
    sampleNext_ = (sampleNext_ + 1) % kSamples;
    sampleCount_ = std::min(sampleCount_ + 1, kSamples);
}

// The finger's speed over its last tenth of a second, zero when it rested
// before lifting or when every sample came in the same frame.
Vec2 ScrollView::releaseVelocity() const {
    if (sampleCount_ < 2) return Vec2::ZERO;
    const double now = Director::getInstance()->getTotalTime();
    const Sample& last = samples_[(sampleNext_ + kSamples - 1) % kSamples];
    if (now - last.time > kRestBeforeRelease) return Vec2::ZERO;
    const Sample* first = &last;
    for (int i = 2; i <= sampleCount_; ++i) {
        const Sample& s = samples_[(sampleNext_ + kSamples - i) % kSamples];
        first = &s;
        if (last.time - s.time >= kVelocityWindow) break;
    }
    const double dt = last.time - first->time;
    if (dt <= 1e-6) return Vec2::ZERO;
    Vec2 v = onAxes((last.point - first->point) * static_cast<float>(1.0 / dt));
    const float speed = std::sqrt(v.x * v.x + v.y * v.y);
    if (speed > kMaxGlideSpeed) v = v * (kMaxGlideSpeed / speed);
    return v;
}

void ScrollView::startMotion(Motion m) {
    const bool wasMoving = motion_ != Motion::None;
    motion_ = m;
    if (!wasMoving) schedule([this](float dt) { stepMotion(dt); }, 0.f, kMotionKey);
}

void ScrollView::stopMotion() {
    if (motion_ == Motion::None) return;
    motion_ = Motion::None;
    velocity_ = Vec2::ZERO;
    unschedule(kMotionKey);
}

void ScrollView::setRestingPositions(std::vector<float> positions) { resting_ = std::move(positions); }

bool ScrollView::settleOnRestingPlace() {
    if (resting_.empty() || !isRunning() || (direction_ != Direction::HORIZONTAL && direction_ != Direction::VERTICAL))
        return false;
    const bool across = direction_ == Direction::HORIZONTAL;
    const Vec2 at = container_->getPosition();
    const float now = across ? at.x : at.y;
    float best = resting_.front();
    for (float p : resting_)
        if (std::fabs(p - now) < std::fabs(best - now)) best = p;
    Vec2 to = clampPosition(across ? Vec2{best, at.y} : Vec2{at.x, best}, 0.f);
    if (to == at) return false;
    springFrom_ = at;
    springTo_ = to;
    springElapsed_ = 0.f;
    velocity_ = Vec2::ZERO;
    startMotion(Motion::SpringBack);
    return true;
}

void ScrollView::settle() {
    const Vec2 target = clampPosition(container_->getPosition(), 0.f);
    if (target == container_->getPosition()) {
        settleOnRestingPlace();
        return;
    }
    if (!bounce_ || !isRunning()) {
        stopMotion();
        container_->setPosition(target);
        return;
    }
    beginSpringBack();
}

void ScrollView::beginSpringBack() {
    springFrom_ = container_->getPosition();
    springTo_ = clampPosition(springFrom_, 0.f);
    springElapsed_ = 0.f;
    velocity_ = Vec2::ZERO;
    startMotion(Motion::SpringBack);
}

void ScrollView::stepMotion(float dt) {
    switch (motion_) {
        case Motion::Glide: stepGlide(dt); break;
        case Motion::Overshoot: stepOvershoot(dt); break;
        case Motion::SpringBack: stepSpringBack(dt); break;
        case Motion::None: unschedule(kMotionKey); break;
    }
}

void ScrollView::stepGlide(float dt) {
    Vec2 p = container_->getPosition() + velocity_ * dt;
    velocity_ = velocity_ * std::pow(kDecelerationRate, dt * 1000.f);
    const Vec2 over = outOfRange(p);
    if (over != Vec2::ZERO) {
        if (!bounce_) {
            container_->setPosition(clampPosition(p, 0.f));
            stopMotion();
            return;
        }
        container_->setPosition(p);
        startMotion(Motion::Overshoot);
        return;
    }
    container_->setPosition(p);
    const float speed = std::sqrt(velocity_.x * velocity_.x + velocity_.y * velocity_.y);
    if (!resting_.empty() && speed < kSettleSpeed) {
        if (!settleOnRestingPlace()) stopMotion();
        return;
    }
    if (speed < kMinGlideSpeed) stopMotion();
}

// Past an end the glide meets a critically damped spring: it slows to a
// stop within a few dozen units, then springs back.
void ScrollView::stepOvershoot(float dt) {
    const Vec2 over = outOfRange(container_->getPosition());
    const float k = kOvershootStiffness;
    const Vec2 accel = over * (-k * k) - velocity_ * (2.f * k);
    const Vec2 before = velocity_;
    velocity_ = velocity_ + accel * dt;
    Vec2 p = container_->getPosition() + velocity_ * dt;
    container_->setPosition(clampPosition(p, kBounceSlack));
    const bool turned = velocity_.x * before.x + velocity_.y * before.y <= 0.f ||
                        velocity_.x * over.x + velocity_.y * over.y <= 0.f;
    if (turned) beginSpringBack();
}

// Back to the end along an ease-out curve, in kSpringBackSeconds.
void ScrollView::stepSpringBack(float dt) {
    springElapsed_ += dt;
    const float t = std::min(1.f, springElapsed_ / kSpringBackSeconds);
    const float left = (1.f - t) * (1.f - t) * (1.f - t);
    container_->setPosition(springTo_ + (springFrom_ - springTo_) * left);
    if (t >= 1.f) stopMotion();
}

bool ScrollView::scrollByWheel(float notchesX, float notchesY) {
    if (direction_ == Direction::NONE || dragging_) return false;
    // A list that scrolls one way takes either wheel: turning up or left
    // goes towards the start.
    float dx = 0.f, dy = 0.f;
    if (direction_ == Direction::HORIZONTAL) dx = (notchesX - notchesY) * kWheelStep;
    if (direction_ == Direction::VERTICAL) dy = (notchesX - notchesY) * kWheelStep;
    if (direction_ == Direction::BOTH) {
        dx = notchesX * kWheelStep;
        dy = -notchesY * kWheelStep;
    }
    // x grows to the right, so towards the start (left) is a higher container x.
    const Vec2 from = container_->getPosition();
    stopMotion();
    const Vec2 to = clampPosition(Vec2{from.x - dx, from.y + dy}, 0.f);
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
    if (!wheelListener_->isRegistered())
        Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(wheelListener_, this);
}

void ScrollView::onExit() {
    stopMotion();
    if (wheelListener_ && wheelListener_->isRegistered() && Director::hasInstance())
        Director::getInstance()->getEventDispatcher().removeEventListener(wheelListener_.get());
    Widget::onExit();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, Touch* touch) {
    const Vec2 loc = touch->getLocation();
    switch (type) {
        case TouchEventType::BEGAN:
            if (touchId_ >= 0 && touchId_ != touch->getId()) return;  // another finger scrolls
            touchId_ = touch->getId();
            touchStart_ = loc;
            dragging_ = false;
            sampleCount_ = sampleNext_ = 0;
            recordSample(convertToNodeSpace(loc));
            {
                const Vec2 lo = minContainerPosition();
                const Vec2 at = container_->getPosition();
                const Size& view = getContentSize();
                dragRaw_ = Vec2{rawAlong(at.x, lo.x, kBounceSlack * view.width),
                                rawAlong(at.y, lo.y, kBounceSlack * view.height)};
            }
            // A finger on moving content catches it: it stops, and this
            // touch presses nothing.
            touchStoppedMotion_ = motion_ != Motion::None;
            if (touchStoppedMotion_) {
                stopMotion();
                if (sender != this) sender->cancelCurrentTouch();
                break;
            }
            onContentPressed(sender, loc);
            break;
        case TouchEventType::MOVED: {
            if (touch->getId() != touchId_) return;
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
            recordSample(convertToNodeSpace(loc));
            if (dragging_) dragBy(convertToNodeSpace(loc) - convertToNodeSpace(touch->getPreviousLocation()));
            break;
        }
        case TouchEventType::ENDED:
        case TouchEventType::CANCELED:
            if (touch->getId() != touchId_) return;
            touchId_ = -1;
            if (dragging_) {
                dragging_ = false;
                velocity_ = releaseVelocity();
                if (outOfRange(container_->getPosition()) != Vec2::ZERO) {
                    settle();
                } else if (velocity_ != Vec2::ZERO && isRunning()) {
                    startMotion(Motion::Glide);
                } else {
                    settleOnRestingPlace();
                }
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
    if (!item || item->getParent()) return;
    addChild(item);
    items_.push_back(std::move(item));
    doLayout();
}

void ListView::insertCustomItem(std::shared_ptr<Node> item, size_t index) {
    if (!item || item->getParent()) return;
    addChild(item);
    items_.insert(items_.begin() + static_cast<long>(std::min(index, items_.size())), std::move(item));
    doLayout();
}

void ListView::removeItem(size_t index) {
    if (index >= items_.size()) return;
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

void ListView::doLayout() {
    const Size view = getContentSize();
    const bool horizontal = getDirection() == Direction::HORIZONTAL;
    float total = 0.f;
    size_t placed = 0;
    for (auto& item : items_) {
        if (item->getParent() != getInnerContainer()) continue;
        const Size s = item->getContentSize();
        total += (horizontal ? s.width * std::fabs(item->getScaleX()) : s.height * std::fabs(item->getScaleY()));
        ++placed;
    }
    if (placed > 1) total += margin_ * static_cast<float>(placed - 1);
    setInnerContainerSize(horizontal ? Size{total, view.height} : Size{view.width, total});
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
        item->setPosition(x + a.x * w, y + a.y * h);
    }
}

void ListView::jumpToItem(size_t index, const Vec2& positionRatioInView, const Vec2& itemAnchor) {
    Node* item = getItem(index);
    if (!item) return;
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
    auto self = shared_from_this();
    auto cb = callback_;
    (*cb)(this, type);
}

void ListView::onContentPressed(Widget* sender, const Vec2& worldPoint) {
    pressed_ = itemAt(sender, worldPoint);
    if (pressed_ < 0) return;
    selected_ = pressed_;
    notify(EventType::ON_SELECTED_ITEM_START);
}

void ListView::onContentReleased(Widget* sender, const Vec2& worldPoint) {
    const long idx = itemAt(sender, worldPoint);
    const long was = pressed_;
    pressed_ = -1;
    if (idx < 0 || idx != was) return;
    selected_ = idx;
    notify(EventType::ON_SELECTED_ITEM_END);
}

}  // namespace engine::ui
