/*
 * Keeps the scene tree: who owns whom, in which order siblings stand, where nodes lie, how colour
 * and opacity flow down, and when a subtree runs. Parents own children through shared pointers,
 * while a child has a plain back pointer that is reset on removal. Siblings stay sorted by z and
 * then by arrival. Transforms are computed on demand, but displayed colour and opacity are pushed
 * to the children at each change. Actions and timers live in the Director's managers under the
 * node's address and are paused while the node is not running.
 */
#include "engine/scene/Node.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <set>
#include <tuple>

#include "engine/actions/ActionManager.h"
#include "engine/core/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {
// Plain counters without a lock, so trees must be changed from one thread. g_arrival numbers the
// children as they are added, to break ties between equal z values.
uint64_t g_arrival = 0;
uint64_t g_graphRevision = 1;
}  // namespace

// Rises when a child is added, removed or given another z under a parent, so a caller can compare
// it with a stored value. Moving or tinting a node leaves it alone.
uint64_t Node::graphRevision() { return g_graphRevision; }

Node::Ptr Node::create() { return std::make_shared<Node>(); }

Node::Node() = default;

Node::~Node() {
    // A node dropped without clean-up must not leave callbacks behind that
    // point at it.
    if (Director::hasInstance()) {
        Director* d = Director::getInstance();
        d->getActionManager().removeAllActionsFromTarget(this);
        d->getScheduler().unscheduleAllForTarget(this);
        d->getEventDispatcher().removeEventListenersForTarget(this);
    }
    // A child may outlive this node through a shared pointer held elsewhere, and its back pointer
    // must not dangle.
    for (auto& c : children_) c->parent_ = nullptr;
}

// ---- hierarchy

void Node::addChild(Ptr child) {
    if (!child) return;
    // Read ahead of the call: within one argument list the move could come first and leave `child`
    // null.
    const int z = child->localZ_;
    doAddChild(std::move(child), z);
}

void Node::addChild(Ptr child, int localZOrder) { doAddChild(std::move(child), localZOrder); }

void Node::addChild(Ptr child, int localZOrder, const std::string& name) {
    if (!child) return;
    child->setName(name);
    doAddChild(std::move(child), localZOrder);
}

void Node::doAddChild(Ptr child, int localZOrder) { insertChild(std::move(child), localZOrder); }

// Refuses null, the node itself and a child that still has a parent, before anything is changed.
// Otherwise it links the child, sorts it in, passes the cascade down and, under a running parent,
// enters it.
void Node::insertChild(Ptr child, int z) {
    if (!child) return;
    if (ENGINE_FAIL_IF(child.get() == this, "node '%s' cannot be its own child; the add is skipped",
                       Log::printable(name_).c_str()))
        return;
    if (ENGINE_FAIL_IF(child->parent_,
                       "node '%s' already has a parent ('%s') and is not added to '%s'; call removeFromParent() "
                       "on it first (or keep it where it is)",
                       Log::printable(child->name_).c_str(), Log::printable(child->parent_->name_).c_str(),
                       Log::printable(name_).c_str()))
        return;
    child->parent_ = this;
    child->localZ_ = z;
    child->arrival_ = ++g_arrival;
    // The shared pointer is moved into the list below, and the calls after that still need the
    // node.
    Node* raw = child.get();
    // The newest arrival goes after every sibling of the same or lower z:
    // a sorted insert keeps building a large parent linear per child.
    auto at = std::upper_bound(children_.begin(), children_.end(), z,
                               [](int zValue, const Ptr& sibling) { return zValue < sibling->localZ_; });
    // With siblings at z 0, 0 and 5, a new child at z 0 goes to index 2, just before the 5.
    children_.insert(at, std::move(child));
    ++g_graphRevision;
    raw->updateDisplayedOpacity(opacityForChildren());
    raw->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
    // Last, because onEnter() is free to change the tree and should find the child linked, with
    // its colour and opacity settled.
    if (running_) raw->onEnter();
}

// Arrival decides between equal z values, so a child sent to another z and back returns to its old
// place among its equals, not to the end.
void Node::sortChildren() {
    std::stable_sort(children_.begin(), children_.end(), [](const Ptr& a, const Ptr& b) {
        if (a->localZ_ != b->localZ_) return a->localZ_ < b->localZ_;
        return a->arrival_ < b->arrival_;
    });
}

// Looks at direct children only. When names repeat, the first in drawing order of the list wins,
// that is the lowest z and then the oldest.
Node* Node::getChildByName(const std::string& name) const {
    for (auto& c : children_)
        if (c->name_ == name) return c.get();
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (auto& c : children_)
        if (c->tag_ == tag) return c.get();
    return nullptr;
}

namespace {
// The one walk along a dotted path, one child name per step.
Node* walkPath(const Node* from, std::string_view path) {
    // For 'a.b' the first round finds child a and the second finds b below it. A missing step
    // makes `cur` null and ends the loop. Since the dot separates steps, a child with a dot in its
    // name cannot be reached this way.
    const Node* cur = from;
    size_t start = 0;
    while (cur) {
        const size_t dot = path.find('.', start);
        const std::string name(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
        cur = cur->getChildByName(name);
        if (dot == std::string_view::npos) break;
        start = dot + 1;
    }
    return const_cast<Node*>(cur);
}

std::string readableTypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && demangled ? demangled : type.name();
    // The demangler allocates its result with malloc, so it is given back with free(), which also
    // accepts the null of a failed call.
    std::free(demangled);
    return out;
}
}  // namespace

Node* Node::getChildByPath(const std::string& path) const { return walkPath(this, path); }

Node* Node::find(std::string_view path) const {
    // An empty path means the node itself here, whereas walkPath() would look for a child with an
    // empty name.
    if (path.empty()) return const_cast<Node*>(this);
    return walkPath(this, path);
}

// Takes the nearest name, starting at this node and going up. The reference may belong to an
// ancestor, so it must not be kept longer than that ancestor lives.
const std::string& Node::getLayoutName() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->layoutName_.empty()) return n->layoutName_;
    return layoutName_;
}

// Logs a failed lookup once for each mix of layout, path and expected type, so that a lookup
// repeated every frame does not flood the log. A null `found` means there was no such node;
// otherwise the node exists but has another type.
void Node::reportLookupMiss(std::string_view path, const std::type_info& expected, const Node* found) const {
    const std::string layout = getLayoutName().empty() ? std::string("(built in code)") : getLayoutName();
    const std::string kind = readableTypeName(expected);
    {
        static std::mutex mutex;
        static std::set<std::tuple<std::string, std::string, std::string>> reported;
        std::lock_guard lock(mutex);
        // emplace() reports false when the same miss is already in the set. The lock ends with
        // this block, so the logging runs without it.
        if (!reported.emplace(layout, std::string(path), kind).second) return;
    }
    const std::string where = name_.empty() ? std::string() : " under '" + Log::printable(name_) + "'";
    if (found) {
        ENGINE_LOG_ERROR("layout '%s': node '%s'%s is a %s, expected %s", Log::printable(layout).c_str(),
                         Log::printable(std::string(path)).c_str(), where.c_str(), found->kindName(), kind.c_str());
    } else {
        ENGINE_LOG_ERROR("layout '%s': no node '%s'%s, expected %s", Log::printable(layout).c_str(),
                         Log::printable(std::string(path)).c_str(), where.c_str(), kind.c_str());
    }
}

void Node::detachChild(size_t index, bool doCleanup) {
    Ptr child = children_[index];  // keep it alive through exit/cleanup
    // Exit and cleanup come while the child is still linked, so its handlers can still reach the
    // parent and the scene.
    if (child->running_) child->onExit();
    if (doCleanup) child->cleanup();
    // onExit may have re-arranged the children: find it again.
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
    child->parent_ = nullptr;
    ++g_graphRevision;
}

void Node::removeChild(Node* child, bool doCleanup) {
    if (!child) return;
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            detachChild(i, doCleanup);
            return;
        }
}

// Unlinks the child without onExit() or cleanup(): it stays marked as running, and its actions and
// timers go on. The caller receives the shared pointer, and null if the node is not a direct
// child.
Node::Ptr Node::releaseChildKeepingRunning(Node* child) {
    for (size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == child) {
            Ptr kept = children_[i];
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            kept->parent_ = nullptr;
            ++g_graphRevision;
            return kept;
        }
    return nullptr;
}

void Node::removeChildByName(const std::string& name, bool doCleanup) { removeChild(getChildByName(name), doCleanup); }

void Node::removeAllChildren(bool doCleanup) {
    std::vector<Ptr> old;
    // The list is emptied first, so handlers called below cannot disturb the loop. A child they
    // add lands in the new list and stays.
    old.swap(children_);
    for (auto& c : old) {
        if (c->running_) c->onExit();
        if (doCleanup) c->cleanup();
        c->parent_ = nullptr;
    }
    ++g_graphRevision;
}

// The parent may hold the last shared pointer, in which case this node is destroyed before the
// call returns. Code that goes on using the node must hold its own pointer.
void Node::removeFromParent(bool doCleanup) {
    if (parent_) parent_->removeChild(this, doCleanup);
}

bool Node::isAncestorOf(const Node* other) const {
    // Starts at the parent, so a node is not its own ancestor, and null gives false.
    for (const Node* p = other ? other->parent_ : nullptr; p; p = p->parent_)
        if (p == this) return true;
    return false;
}

Scene* Node::getScene() const {
    const Node* n = this;
    while (n->parent_) n = n->parent_;
    // The root need not be a Scene: for a node in a detached subtree the cast gives null.
    return dynamic_cast<Scene*>(const_cast<Node*>(n));
}

// ---- geometry

void Node::markTransformDirty() { transformDirty_ = true; }

void Node::setPosition(const Vec2& p) {
    if (position_ == p) return;
    position_ = p;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& a) {
    if (anchor_ == a) return;
    anchor_ = a;
    markTransformDirty();
}

void Node::setContentSize(const Size& s) {
    if (size_ == s) return;
    size_ = s;
    markTransformDirty();
    // Called only for a real change and after the new size is stored, so a handler reads the new
    // value.
    onContentSizeChanged();
}

void Node::applyScale(float sx, float sy) {
    if (scaleX_ == sx && scaleY_ == sy) return;
    scaleX_ = sx;
    scaleY_ = sy;
    markTransformDirty();
}

void Node::setScale(float s) { applyScale(s, s); }
void Node::setScale(float sx, float sy) { applyScale(sx, sy); }
void Node::setScaleX(float sx) { applyScale(sx, scaleY_); }
void Node::setScaleY(float sy) { applyScale(scaleX_, sy); }

void Node::setRotation(float degrees) {
    if (rotation_ == degrees) return;
    rotation_ = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const {
    if (transformDirty_) {
        // Anchor to origin, scale, rotate, then move to the position.
        const Vec2 ap = getAnchorPointInPoints();
        // With an anchor of (50, 25) in points, scale 2, no rotation and position (10, 20), the
        // corner (0, 0) moves to (-50, -25), then (-100, -50), then (-90, -30). Scaling and
        // turning thus happen around the anchor, which itself ends up exactly at the position.
        AffineTransform t = AffineTransform::translation(-ap.x, -ap.y);
        t = t.concat(AffineTransform::scaling(scaleX_, scaleY_));
        if (rotation_ != 0.f) t = t.concat(AffineTransform::rotationClockwise(rotation_));
        t = t.concat(AffineTransform::translation(position_.x, position_.y));
        transform_ = t;
        transformDirty_ = false;
    }
    return transform_;
}

// Multiplies from the node up to the root on each call. Only the local matrices are cached, so
// moving a parent does not have to mark its descendants as dirty.
AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = parent_; p; p = p->parent_) t = t.concat(p->getNodeToParentTransform());
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().applyToRect(Rect{Vec2::ZERO, size_});
}

Rect Node::getWorldBoundingBox() const { return getNodeToWorldTransform().applyToRect(Rect{Vec2::ZERO, size_}); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }
Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }
// Measures from the anchor instead of the node's origin: a world point lying on the anchor gives
// (0, 0). The anchor is subtracted after the conversion here and added before it in the opposite
// direction.
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}
Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

// ---- appearance

bool Node::isVisibleInHierarchy() const {
    for (const Node* n = this; n; n = n->parent_)
        if (!n->visible_) return false;
    return true;
}

void Node::setLocalZOrder(int z) {
    if (localZ_ == z) return;
    localZ_ = z;
    if (parent_) {
        // The parent's list must stay sorted, because insertChild() finds its place by binary
        // search.
        parent_->sortChildren();
        ++g_graphRevision;
    }
}

void Node::setOpacity(uint8_t opacity) {
    opacity_ = opacity;
    updateDisplayedOpacity(parent_ ? parent_->opacityForChildren() : static_cast<uint8_t>(255));
}

void Node::updateDisplayedOpacity(uint8_t parentOpacity) {
    // Kept so that a change on this node alone can still hand the parent's share on to the
    // children.
    inheritedOpacity_ = parentOpacity;
    // The product is computed as int, so it does not overflow, and is rounded down: 128 under 128
    // gives 16384 / 255 = 64. A parent value of 255 changes nothing.
    displayedOpacity_ = static_cast<uint8_t>(opacity_ * parentOpacity / 255);
    const uint8_t passed = opacityForChildren();
    for (auto& c : children_) c->updateDisplayedOpacity(passed);
}

// Without cascading the children get full opacity. A node that keeps its own opacity to itself
// still passes on what it inherited: with 200 from above and 0 of its own, its children get 200.
uint8_t Node::opacityForChildren() const {
    if (!cascadeOpacity_) return 255;
    return passesOwnOpacityToChildren() ? displayedOpacity_ : inheritedOpacity_;
}

void Node::setColor(const Color3B& color) {
    color_ = color;
    // White is the neutral tint, since multiplying by 255 and dividing by 255 leaves each channel
    // as it was.
    const Color3B parentColor = (parent_ && parent_->cascadeColor_) ? parent_->displayedColor_ : Color3B::WHITE;
    updateDisplayedColor(parentColor);
}

void Node::updateDisplayedColor(const Color3B& pc) {
    displayedColor_ = Color3B(static_cast<uint8_t>(color_.r * pc.r / 255), static_cast<uint8_t>(color_.g * pc.g / 255),
                              static_cast<uint8_t>(color_.b * pc.b / 255));
    for (auto& c : children_) c->updateDisplayedColor(cascadeColor_ ? displayedColor_ : Color3B::WHITE);
}

void Node::setCascadeOpacityEnabled(bool on) {
    cascadeOpacity_ = on;
    // Only the children are refreshed: the flag governs what is handed down, and this node's own
    // displayed opacity does not depend on it.
    const uint8_t passed = opacityForChildren();
    for (auto& c : children_) c->updateDisplayedOpacity(passed);
}

void Node::setCascadeColorEnabled(bool on) {
    cascadeColor_ = on;
    for (auto& c : children_) c->updateDisplayedColor(on ? displayedColor_ : Color3B::WHITE);
}

// ---- life cycle

void Node::onEnter() {
    // Set before the children are visited, so a child added by one of their handlers is entered at
    // once by insertChild(). It is not in the copy below.
    running_ = true;
    Director* d = Director::getInstance();
    d->getScheduler().resumeTarget(this);
    d->getActionManager().resumeTarget(this);
    // Children may be added or removed by a child's onEnter: walk a copy.
    const std::vector<Ptr> kids = children_;
    // The checks skip a child that a sibling's handler has removed meanwhile, and one that has
    // already been entered.
    for (auto& c : kids)
        if (c->parent_ == this && !c->running_) c->onEnter();
}

// The reverse of onEnter(): children leave first, and this node counts as running until they are
// done. Timers and actions are only paused, so they continue if the node enters again.
void Node::onExit() {
    const std::vector<Ptr> kids = children_;
    for (auto& c : kids)
        if (c->parent_ == this && c->running_) c->onExit();
    Director* d = Director::getInstance();
    d->getScheduler().pauseTarget(this);
    d->getActionManager().pauseTarget(this);
    running_ = false;
}

// Drops the actions and timers of the whole subtree for good, unlike onExit(). The links between
// nodes and the running flag stay as they are.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    const std::vector<Ptr> kids = children_;
    for (auto& c : kids) c->cleanup();
}

// ---- actions

Action* Node::runAction(std::shared_ptr<Action> action) {
    // An action given to a node that is not yet running starts paused, and onEnter() sets it
    // going.
    return Director::getInstance()->getActionManager().addAction(std::move(action), this, !running_);
}

void Node::stopAllActions() { Director::getInstance()->getActionManager().removeAllActionsFromTarget(this); }
void Node::stopAction(Action* action) { Director::getInstance()->getActionManager().removeAction(action); }
void Node::stopActionByTag(int tag) { Director::getInstance()->getActionManager().removeActionByTag(tag, this); }
size_t Node::getNumberOfRunningActions() const {
    return Director::getInstance()->getActionManager().getNumberOfRunningActionsInTarget(this);
}

// ---- scheduling

void Node::schedule(std::function<void(float)> callback, float interval, const std::string& key) {
    Director::getInstance()->getScheduler().schedule(std::move(callback), this, interval, Scheduler::REPEAT_FOREVER,
                                                     0.f, !running_, key);
}

void Node::scheduleOnce(std::function<void(float)> callback, float delay, const std::string& key) {
    // A repeat count of 0 means a single call. Without a delay it comes in the next update that
    // reaches the entry.
    Director::getInstance()->getScheduler().schedule(std::move(callback), this, 0.f, 0, delay, !running_, key);
}

void Node::unschedule(const std::string& key) { Director::getInstance()->getScheduler().unschedule(key, this); }
void Node::unscheduleAllCallbacks() { Director::getInstance()->getScheduler().unscheduleAllForTarget(this); }
bool Node::isScheduled(const std::string& key) const {
    return Director::getInstance()->getScheduler().isScheduled(key, this);
}

}  // namespace engine
