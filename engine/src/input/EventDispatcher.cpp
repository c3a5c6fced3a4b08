/*
 * Delivers touches, keys and scroll steps to registered listeners in a fixed order: negative
 * priorities, then scene-graph listeners from the topmost drawn node down, then positive
 * priorities. A dispatch first brings the sorted list up to date and then walks a copy of it, so a
 * handler may add or remove listeners or start another dispatch. A finger occupies a slot from its
 * start to its end or cancellation; one-by-one listeners claim it at the start, and among them
 * only the claimants get its later events. All-at-once listeners hear what was not swallowed
 * before them.
 */
#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace engine {

bool EventListenerTouchOneByOne::hasClaimed(int touchId) const {
    return std::find(claimed_.begin(), claimed_.end(), touchId) != claimed_.end();
}

EventDispatcher::EventDispatcher() {
    listeners_.reserve(64);
    ordered_.reserve(64);
    dispatchScratch_.reserve(64);
    touchesScratch_.reserve(kMaxTouches);
    // Each slot owns a touch from the start, so the code below reads s.touch without a null check.
    for (auto& s : slots_) s.touch.reset(new Touch);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener) return;
    if (ENGINE_FAIL_IF(!node, "a scene-graph listener needs its node; use a fixed priority for one without")) return;
    // Node, priority and order are stored in the listener itself, so a second registration would
    // overwrite the first.
    if (ENGINE_FAIL_IF(listener->registered_,
                       "listener is already registered and is not added again; removeEventListener() it first"))
        return;
    listener->node_ = node;
    // Zero is what passOf() reads as the scene graph's pass, and the reason why the fixed-priority
    // variant refuses it.
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(std::move(listener));
    // Only marks the sorted list as stale; the sorting waits for the next dispatch.
    ++listenerRevision_;
}

void EventDispatcher::addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority) {
    if (!listener) return;
    if (ENGINE_FAIL_IF(listener->registered_,
                       "listener is already registered and is not added again; removeEventListener() it first"))
        return;
    if (ENGINE_FAIL_IF(priority == 0,
                       "fixed priority 0 is the scene graph's place; use a negative priority (before the scene) "
                       "or a positive one (after it)"))
        return;
    listener->node_ = nullptr;
    listener->fixedPriority_ = priority;
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(std::move(listener));
    ++listenerRevision_;
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it)
        if (it->get() == listener) {
            // Cleared before the erase, which may drop the last reference to the listener. A
            // dispatch that is under way still holds its own copy, and listenerLive() skips the
            // listener because of this flag.
            listener->registered_ = false;
            listeners_.erase(it);
            ++listenerRevision_;
            return;
        }
}

void EventDispatcher::removeEventListenersForTarget(Node* node) {
    const size_t before = listeners_.size();
    std::erase_if(listeners_, [node](const std::shared_ptr<EventListener>& l) {
        if (l->node_ != node) return false;
        l->registered_ = false;
        l->node_ = nullptr;
        return true;
    });
    // The revision moves only if something was removed, which spares the next dispatch a needless
    // sort.
    if (listeners_.size() != before) ++listenerRevision_;
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    // Lets go of the sorted list's references now; otherwise the listeners would stay alive until
    // the next rebuild.
    ordered_.clear();
    ++listenerRevision_;
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

// Gives each node its draw position as its index in nodesScratch_: children with negative z, the
// node itself, then the rest. Children with z -1, 0 and 2 yield child -1, node, child 0, child 2.
// The first loop stops at the first child that is not negative, so getChildren() has to be sorted
// by z.
void EventDispatcher::collect(Node& node) {
    // Same order the renderer draws in.
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) collect(*children[i]);
    nodesScratch_.push_back(&node);
    for (; i < children.size(); ++i) collect(*children[i]);
}

void EventDispatcher::rebuildOrderIfNeeded() {
    Scene* scene = nullptr;
    uint64_t serial = 0;
    // Without a Director there is no scene and the serial stays 0; then only fixed-priority
    // listeners make it into the order.
    if (Director::hasInstance()) {
        scene = Director::getInstance()->getRunningScene();
        serial = Director::getInstance()->getSceneSerial();
    }
    // The cached order holds as long as the node graph, the set of listeners and the running scene
    // are all unchanged since it was built.
    if (builtGraphRevision_ == Node::graphRevision() && builtListenerRevision_ == listenerRevision_ &&
        builtSceneSerial_ == serial)
        return;
    builtGraphRevision_ = Node::graphRevision();
    builtListenerRevision_ = listenerRevision_;
    builtSceneSerial_ = serial;

    nodesScratch_.clear();
    if (scene) collect(*scene);
    std::unordered_map<const Node*, size_t> drawIndex;
    drawIndex.reserve(nodesScratch_.size());
    for (size_t i = 0; i < nodesScratch_.size(); ++i) drawIndex[nodesScratch_[i]] = i;

    ordered_.clear();
    for (auto& l : listeners_)
        if (!l->node_ || drawIndex.count(l->node_)) ordered_.push_back(l);
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [&](const std::shared_ptr<EventListener>& a, const std::shared_ptr<EventListener>& b) {
                         const Pass pa = passOf(*a), pb = passOf(*b);
                         if (pa != pb) return pa < pb;
                         if (pa == Pass::SceneGraph) {
                             // Both lookups find an entry, since the loop above admitted only
                             // scene-graph listeners whose node is in the map. With draw positions
                             // 3 and 7, the listener at 7 comes first.
                             const size_t ia = drawIndex[a->node_], ib = drawIndex[b->node_];
                             if (ia != ib) return ia > ib;  // drawn later = asked first
                             // On the same node the newer listener goes first. Equal fixed
                             // priorities do the reverse: the older one goes first.
                             return a->order_ > b->order_;
                         }
                         if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
                         return a->order_ < b->order_;
                     });
}

EventDispatcher::Pass EventDispatcher::passOf(const EventListener& l) {
    if (l.fixedPriority_ < 0) return Pass::BeforeScene;
    if (l.fixedPriority_ == 0) return Pass::SceneGraph;
    return Pass::AfterScene;
}

// Holds the listener list for one dispatch and counts how deep dispatches are nested. The
// outermost one reuses dispatchScratch_ and its memory; one started from inside a handler gets its
// own vector, because refilling the scratch would break the loop still running over it. The copied
// shared pointers keep a listener alive even if its own handler removes it.
class EventDispatcher::Walk {
public:
    explicit Walk(EventDispatcher& d) : d_(d), list_(d.dispatching_ > 0 ? nested_ : d.dispatchScratch_) {
        d_.rebuildOrderIfNeeded();
        list_.assign(d_.ordered_.begin(), d_.ordered_.end());
        ++d_.dispatching_;
    }
    ~Walk() {
        --d_.dispatching_;
        list_.clear();
    }
    // list_ may refer to this object's own nested_, so a copy would be bound to another object's
    // vector.
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;
    const ListenerVector& list() const { return list_; }

private:
    EventDispatcher& d_;
    ListenerVector nested_;
    ListenerVector& list_;
};

bool EventDispatcher::listenerLive(const EventListener& l) const {
    // Asked right before each call, because an earlier handler in the same dispatch may have
    // disabled, removed or hidden this listener. registered_ is tested before node_ is followed,
    // as the node of a removed listener may be gone.
    if (!l.enabled_ || !l.registered_) return false;
    if (!l.node_) return true;
    return l.node_->isRunning() && l.node_->isVisibleInHierarchy();
}

EventDispatcher::Slot* EventDispatcher::slotFor(int id, bool create) {
    for (auto& s : slots_)
        if (s.active && s.touch->id_ == id) return &s;
    if (!create) return nullptr;
    for (auto& s : slots_)
        if (!s.active) {
            // A touch someone still keeps belongs to its old finger: give
            // the new finger a touch of its own.
            if (s.touch.use_count() > 1)
                s.touch.reset(new Touch);
            else
                *s.touch = Touch{};
            s.active = true;
            s.swallowed = false;
            s.touch->id_ = id;
            ++activeCount_;
            return &s;
        }
    return nullptr;  // more fingers than we track: ignore the extra one
}

void EventDispatcher::releaseTouch(int id) {
    for (auto& s : slots_)
        if (s.active && s.touch->id_ == id) {
            // The touch object stays in the slot; slotFor() resets or replaces it for the next
            // finger.
            s.active = false;
            --activeCount_;
        }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& framePoint) {
    // Converted before anything else, so the observer and the listeners both see design
    // coordinates.
    dispatchTouchAtDesignPoint(phase, id, Director::getInstance()->convertToGL(framePoint));
}


void EventDispatcher::dispatchTouchAtDesignPoint(TouchPhase phase, int id, const Vec2& point) {
    // The observer is told before the touch is tracked, so it also sees events that are then
    // dropped, such as a move of an unknown finger.
    if (observer_) {
        InjectedInput input;
        input.phase = phase;
        input.id = id;
        input.point = point;
        observer_(input);
    }
    Slot* slot = trackTouch(phase, id, point);
    if (!slot) return;
    // Keep the touch alive through the dispatch even if a listener lets it go.
    const std::shared_ptr<Touch> held = slot->touch;
    {
        Walk walk(*this);
        const bool consumed = phase == TouchPhase::Began ? offerNewTouch(walk.list(), *slot)
                                                         : continueClaimedTouch(walk.list(), phase, held.get());
        // slot->swallowed remembers the outcome of Began, so the rest of a swallowed touch stays
        // hidden from all-at-once listeners even after the swallowing listener has been removed.
        if (!consumed && !slot->swallowed) tellAllAtOnce(walk.list(), phase, held.get());
    }
    // Released by id after the listeners ran; this does nothing if a handler has already cancelled
    // the touch.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) releaseTouch(id);
}

// Finds (or, for a new finger, opens) the touch's slot and moves the touch.
EventDispatcher::Slot* EventDispatcher::trackTouch(TouchPhase phase, int id, const Vec2& point) {
    Slot* slot = slotFor(id, phase == TouchPhase::Began);
    if (!slot) return nullptr;
    Touch* touch = slot->touch.get();
    // Fingers report one at a time, but a listener tracking several (a pinch)
    // compares where each was at the previous event with where it is now:
    // the fingers that did not change in this event stand still in it.
    for (auto& other : slots_)
        if (other.active && other.touch != slot->touch) other.touch->previous_ = other.touch->location_;
    if (phase == TouchPhase::Began) {
        // All three points are equal at the start, so a new touch shows no movement.
        touch->start_ = touch->previous_ = touch->location_ = point;
        slot->swallowed = false;
    } else {
        touch->previous_ = touch->location_;
        touch->location_ = point;
    }
    return slot;
}

// A new touch is offered to the one-by-one listeners in order; each that
// takes it claims it, and a swallowing one ends the offer. True when swallowed.
bool EventDispatcher::offerNewTouch(const ListenerVector& list, Slot& slot) {
    Touch* touch = slot.touch.get();
    const int id = touch->id_;
    for (const auto& lp : list) {
        if (lp->getType() != EventListener::Type::TouchOneByOne) continue;
        auto& l = static_cast<EventListenerTouchOneByOne&>(*lp);
        // A listener without onTouchBegan cannot claim a touch, so its move and end handlers would
        // not be called either.
        if (!listenerLive(l) || !l.onTouchBegan || !l.onTouchBegan(touch)) continue;
        l.claimed_.push_back(id);
        if (l.swallow_) {
            slot.swallowed = true;
            return true;
        }
    }
    return false;
}

// Moves and ends go to the listeners that claimed the touch at its start; a
// claim ends with the touch, also when the listener has meanwhile stopped
// acting. True when a swallowing claimant took the event.
bool EventDispatcher::continueClaimedTouch(const ListenerVector& list, TouchPhase phase, Touch* touch) {
    const int id = touch->id_;
    const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
    for (const auto& lp : list) {
        if (lp->getType() != EventListener::Type::TouchOneByOne) continue;
        auto& l = static_cast<EventListenerTouchOneByOne&>(*lp);
        if (!l.hasClaimed(id)) continue;
        // Removes each entry of this id, also a double one from a repeated Began. Doing so before
        // the handler runs keeps a dispatch started inside it from reaching this listener again
        // for the same touch.
        if (finishing) std::erase(l.claimed_, id);
        if (listenerLive(l)) {
            if (phase == TouchPhase::Moved && l.onTouchMoved) l.onTouchMoved(touch);
            if (phase == TouchPhase::Ended && l.onTouchEnded) l.onTouchEnded(touch);
            if (phase == TouchPhase::Cancelled && l.onTouchCancelled) l.onTouchCancelled(touch);
        }
        // Applies even if the claimant is disabled or hidden by now, so the tail of its touch does
        // not drop through to listeners behind it.
        if (l.swallow_) return true;
    }
    return false;
}

// What nobody swallowed reaches the all-at-once listeners.
void EventDispatcher::tellAllAtOnce(const ListenerVector& list, TouchPhase phase, Touch* touch) {
    touchesScratch_.clear();
    // The list holds one touch, the one that changed; a listener following several fingers has to
    // combine the events itself.
    touchesScratch_.push_back(touch);
    for (const auto& lp : list) {
        if (lp->getType() != EventListener::Type::TouchAllAtOnce || !listenerLive(*lp)) continue;
        auto& l = static_cast<EventListenerTouchAllAtOnce&>(*lp);
        const EventListenerTouchAllAtOnce::Handler* h = nullptr;
        switch (phase) {
            case TouchPhase::Began: h = &l.onTouchesBegan; break;
            case TouchPhase::Moved: h = &l.onTouchesMoved; break;
            case TouchPhase::Ended: h = &l.onTouchesEnded; break;
            case TouchPhase::Cancelled: h = &l.onTouchesCancelled; break;
        }
        if (*h) (*h)(touchesScratch_);
    }
}

// The ids are copied first because each cancel frees its slot. The slot is looked up again before
// each cancel, since a handler may have ended one of the remaining touches. Claimants get an
// ordinary Cancelled event at the last known position and can clean up.
void EventDispatcher::cancelAllTouches() {
    int ids[kMaxTouches];
    int n = 0;
    for (auto& s : slots_)
        if (s.active) ids[n++] = s.touch->id_;
    for (int i = 0; i < n; ++i) {
        if (Slot* s = slotFor(ids[i], false))
            dispatchTouchAtDesignPoint(TouchPhase::Cancelled, ids[i], s->touch->location_);
    }
}

void EventDispatcher::dispatchKey(KeyCode key, bool pressed) {
    if (observer_) {
        InjectedInput input;
        input.isKey = true;
        input.key = key;
        input.pressed = pressed;
        observer_(input);
    }
    Walk walk(*this);
    // A key cannot be swallowed: the loop runs to the end and reaches each live keyboard listener.
    for (const auto& lp : walk.list()) {
        if (lp->getType() != EventListener::Type::Keyboard || !listenerLive(*lp)) continue;
        auto& l = static_cast<EventListenerKeyboard&>(*lp);
        if (pressed && l.onKeyPressed) l.onKeyPressed(key);
        if (!pressed && l.onKeyReleased) l.onKeyReleased(key);
    }
}

bool EventDispatcher::dispatchScroll(const Vec2& framePoint, float notchesX, float notchesY) {
    return dispatchScrollAtDesignPoint(Director::getInstance()->convertToGL(framePoint), notchesX, notchesY);
}

bool EventDispatcher::dispatchScrollAtDesignPoint(const Vec2& designPoint, float notchesX, float notchesY) {
    if (observer_) {
        InjectedInput input;
        input.isScroll = true;
        input.point = designPoint;
        input.notches = Vec2{notchesX, notchesY};
        observer_(input);
    }
    rebuildOrderIfNeeded();
    std::vector<std::shared_ptr<EventListener>> nested;
    // Same nesting rule as in Walk: an inner dispatch must not refill the list that an outer one
    // is looping over.
    auto& list = dispatching_ > 0 ? nested : dispatchScratch_;
    list.assign(ordered_.begin(), ordered_.end());
    ++dispatching_;
    bool taken = false;
    for (auto& lp : list) {
        if (lp->getType() != EventListener::Type::Mouse || !listenerLive(*lp)) continue;
        auto& l = static_cast<EventListenerMouse&>(*lp);
        // The first handler that returns true takes the scroll and ends the round; the caller
        // learns this from the return value.
        if (l.onScroll && l.onScroll(designPoint, notchesX, notchesY)) {
            taken = true;
            break;
        }
    }
    --dispatching_;
    list.clear();
    return taken;
}

}  // namespace engine
