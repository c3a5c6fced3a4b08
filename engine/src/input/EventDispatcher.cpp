#include "engine/input/EventDispatcher.h"

#include <algorithm>
#include <unordered_map>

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
    for (auto& s : slots_) s.touch.reset(new Touch);
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node) {
    if (!listener || !node || listener->registered_) return;
    listener->node_ = node;
    listener->fixedPriority_ = 0;
    listener->registered_ = true;
    listener->order_ = ++nextOrder_;
    listeners_.push_back(std::move(listener));
    ++listenerRevision_;
}

void EventDispatcher::addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority) {
    if (!listener || listener->registered_ || priority == 0) return;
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
    if (listeners_.size() != before) ++listenerRevision_;
}

void EventDispatcher::removeAllListeners() {
    for (auto& l : listeners_) {
        l->registered_ = false;
        l->node_ = nullptr;
    }
    listeners_.clear();
    ordered_.clear();
    ++listenerRevision_;
}

size_t EventDispatcher::listenerCount() const { return listeners_.size(); }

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
    if (Director::hasInstance()) {
        scene = Director::getInstance()->getRunningScene();
        serial = Director::getInstance()->getSceneSerial();
    }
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
    auto rank = [&](const EventListener& l) -> int {
        if (l.fixedPriority_ < 0) return 0;
        if (l.fixedPriority_ == 0) return 1;
        return 2;
    };
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [&](const std::shared_ptr<EventListener>& a, const std::shared_ptr<EventListener>& b) {
                         const int ra = rank(*a), rb = rank(*b);
                         if (ra != rb) return ra < rb;
                         if (ra == 1) {
                             const size_t ia = drawIndex[a->node_], ib = drawIndex[b->node_];
                             if (ia != ib) return ia > ib;  // drawn later = asked first
                             return a->order_ > b->order_;
                         }
                         if (a->fixedPriority_ != b->fixedPriority_) return a->fixedPriority_ < b->fixedPriority_;
                         return a->order_ < b->order_;
                     });
}

bool EventDispatcher::listenerLive(const EventListener& l) const {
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
            s.active = false;
            --activeCount_;
        }
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, const Vec2& framePoint) {
    dispatchTouchAtDesignPoint(phase, id, Director::getInstance()->convertToGL(framePoint));
}


void EventDispatcher::dispatchTouchAtDesignPoint(TouchPhase phase, int id, const Vec2& point) {
    if (observer_) {
        InjectedInput input;
        input.phase = phase;
        input.id = id;
        input.point = point;
        observer_(input);
    }
    Slot* found = slotFor(id, phase == TouchPhase::Began);
    if (!found) return;
    Slot& slot = *found;
    // Keep the touch alive through the dispatch even if a listener lets it go.
    const std::shared_ptr<Touch> held = slot.touch;
    Touch* touch = held.get();
    // Fingers report one at a time, but a listener tracking several (a pinch)
    // compares where each was at the previous event with where it is now:
    // the fingers that did not change in this event stand still in it.
    for (auto& other : slots_)
        if (other.active && other.touch != held) other.touch->previous_ = other.touch->location_;
    if (phase == TouchPhase::Began) {
        touch->start_ = touch->previous_ = touch->location_ = point;
        slot.swallowed = false;
    } else {
        touch->previous_ = touch->location_;
        touch->location_ = point;
    }

    rebuildOrderIfNeeded();
    // Dispatch from a copy: callbacks may add or remove listeners. A touch
    // injected from inside a callback gets a copy of its own.
    std::vector<std::shared_ptr<EventListener>> nested;
    auto& list = dispatching_ > 0 ? nested : dispatchScratch_;
    list.assign(ordered_.begin(), ordered_.end());
    ++dispatching_;

    bool consumed = false;
    for (auto& lp : list) {
        if (lp->getType() != EventListener::Type::TouchOneByOne) continue;
        auto& l = static_cast<EventListenerTouchOneByOne&>(*lp);
        if (phase == TouchPhase::Began) {
            if (!listenerLive(l) || !l.onTouchBegan) continue;
            if (l.onTouchBegan(touch)) {
                l.claimed_.push_back(id);
                if (l.swallow_) {
                    consumed = true;
                    slot.swallowed = true;
                    break;
                }
            }
            continue;
        }
        if (!l.hasClaimed(id)) continue;
        const bool finishing = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
        if (finishing) std::erase(l.claimed_, id);
        if (listenerLive(l)) {
            if (phase == TouchPhase::Moved && l.onTouchMoved) l.onTouchMoved(touch);
            if (phase == TouchPhase::Ended && l.onTouchEnded) l.onTouchEnded(touch);
            if (phase == TouchPhase::Cancelled && l.onTouchCancelled) l.onTouchCancelled(touch);
        }
        if (l.swallow_) {
            consumed = true;
            break;
        }
    }

    if (!consumed && !slot.swallowed) {
        touchesScratch_.clear();
        touchesScratch_.push_back(touch);
        for (auto& lp : list) {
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

    --dispatching_;
    list.clear();
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) releaseTouch(id);
}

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
    rebuildOrderIfNeeded();
    std::vector<std::shared_ptr<EventListener>> nested;
    auto& list = dispatching_ > 0 ? nested : dispatchScratch_;
    list.assign(ordered_.begin(), ordered_.end());
    ++dispatching_;
    for (auto& lp : list) {
        if (lp->getType() != EventListener::Type::Keyboard || !listenerLive(*lp)) continue;
        auto& l = static_cast<EventListenerKeyboard&>(*lp);
        if (pressed && l.onKeyPressed) l.onKeyPressed(key);
        if (!pressed && l.onKeyReleased) l.onKeyReleased(key);
    }
    --dispatching_;
    list.clear();
}

bool EventDispatcher::dispatchScroll(const Vec2& framePoint, float notchesX, float notchesY) {
    return dispatchScrollAtDesignPoint(Director::getInstance()->convertToGL(framePoint), notchesX, notchesY);
}

bool EventDispatcher::dispatchScrollAtDesignPoint(const Vec2& designPoint, float notchesX, float notchesY) {
    rebuildOrderIfNeeded();
    std::vector<std::shared_ptr<EventListener>> nested;
    auto& list = dispatching_ > 0 ? nested : dispatchScratch_;
    list.assign(ordered_.begin(), ordered_.end());
    ++dispatching_;
    bool taken = false;
    for (auto& lp : list) {
        if (lp->getType() != EventListener::Type::Mouse || !listenerLive(*lp)) continue;
        auto& l = static_cast<EventListenerMouse&>(*lp);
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
