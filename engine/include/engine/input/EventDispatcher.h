#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

class Node;

// One finger, from its Began to its Ended (or Cancelled). Locations are
// design points (y up). The previous location is where the finger was at the
// previous touch event of any finger: events carry one finger each, and a
// finger that did not change in an event shows no movement in it, so the
// distance between two fingers at the previous and at this event measures
// exactly this event's part of a pinch.
//
// The dispatcher owns its touches and hands out plain pointers, valid while
// the finger is down. A listener that keeps touches across calls (a layer
// tracking the fingers of a pinch) retains them with shared_from_this():
// a retained touch stays valid after its finger is gone, keeps its last
// location, and is never handed to another finger. Touches nobody retains
// are reused, so touching allocates nothing in steady state.
class Touch : public std::enable_shared_from_this<Touch> {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class EventDispatcher;
    Touch() = default;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// Keys the game and the hosts use; letters and digits are their ASCII codes.
enum class KeyCode : int {
    None = 0,
    Back = 1,  // Escape on a desktop, the back button on a phone
    Enter = 13,
    Space = 32,
    Left = 256,
    Right,
    Up,
    Down,
    F11,
    Menu,
};

class EventListener {
public:
    enum class Type { TouchOneByOne, TouchAllAtOnce, Keyboard, Mouse };
    explicit EventListener(Type type) : type_(type) {}
    virtual ~EventListener() = default;
    Type getType() const { return type_; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    Node* getAssociatedNode() const { return node_; }
    bool isRegistered() const { return registered_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;  // scene-graph priority when set
    int fixedPriority_ = 0;
    uint64_t order_ = 0;
};

// Claims a touch by returning true from onTouchBegan; then receives that
// touch's moves and its end. With swallowing on, a claimed touch reaches no
// listener below this one.
class EventListenerTouchOneByOne : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchOneByOne> create() {
        return std::make_shared<EventListenerTouchOneByOne>();
    }
    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isSwallowTouches() const { return swallow_; }
    bool hasClaimed(int touchId) const;

    std::function<bool(Touch*)> onTouchBegan;
    std::function<void(Touch*)> onTouchMoved;
    std::function<void(Touch*)> onTouchEnded;
    std::function<void(Touch*)> onTouchCancelled;

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

// Receives every touch that no one-by-one listener swallowed, several at once.
class EventListenerTouchAllAtOnce : public EventListener {
public:
    static std::shared_ptr<EventListenerTouchAllAtOnce> create() {
        return std::make_shared<EventListenerTouchAllAtOnce>();
    }
    EventListenerTouchAllAtOnce() : EventListener(Type::TouchAllAtOnce) {}
    using Handler = std::function<void(const std::vector<Touch*>&)>;
    Handler onTouchesBegan;
    Handler onTouchesMoved;
    Handler onTouchesEnded;
    Handler onTouchesCancelled;
};

class EventListenerKeyboard : public EventListener {
public:
    static std::shared_ptr<EventListenerKeyboard> create() { return std::make_shared<EventListenerKeyboard>(); }
    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
    std::function<void(KeyCode)> onKeyPressed;
    std::function<void(KeyCode)> onKeyReleased;
};

// Mouse-wheel scrolling at a point (world design units). The first live
// listener, in the same order as touches, whose handler returns true takes
// the scroll; what nobody takes is left to the host (which turns it into a
// pinch, the zoom of a touch screen).
class EventListenerMouse : public EventListener {
public:
    static std::shared_ptr<EventListenerMouse> create() { return std::make_shared<EventListenerMouse>(); }
    EventListenerMouse() : EventListener(Type::Mouse) {}
    // Notches turned: x to the right, y up.
    std::function<bool(const Vec2& worldPoint, float notchesX, float notchesY)> onScroll;
};

// Routes injected input to listeners. Order: fixed priorities below zero
// (lowest first), then listeners attached to nodes, the node drawn on top
// first (higher z and later siblings first), then fixed priorities above
// zero. A node's listener acts only while the node is in the running scene
// and visible through all its ancestors. One-by-one listeners are asked
// before all-at-once listeners, which get only the touches nobody swallowed.
class EventDispatcher {
public:
    EventDispatcher();

    void addEventListenerWithSceneGraphPriority(std::shared_ptr<EventListener> listener, Node* node);
    // priority must not be 0 (that is the scene graph's place).
    void addEventListenerWithFixedPriority(std::shared_ptr<EventListener> listener, int priority);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(Node* node);
    void removeAllListeners();
    size_t listenerCount() const;

    // The one entry for touches: frame pixels (origin top-left, y down),
    // converted with the director's view. Used by the desktop backend, tests
    // and scripts alike.
    void dispatchTouch(TouchPhase phase, int id, const Vec2& framePoint);
    // The same with a design point (y up), for scripts written in design units.
    void dispatchTouchAtDesignPoint(TouchPhase phase, int id, const Vec2& designPoint);
    void dispatchKey(KeyCode key, bool pressed);
    // A wheel turned over a frame point; true when a listener took it.
    bool dispatchScroll(const Vec2& framePoint, float notchesX, float notchesY);
    bool dispatchScrollAtDesignPoint(const Vec2& designPoint, float notchesX, float notchesY);
    // Ends every active touch with a cancel (focus loss, scene change).
    void cancelAllTouches();

    // Sees every touch (as a design point, before it is routed, the cancels
    // of cancelAllTouches included), every wheel turn and every key that enters through the
    // entries above: what a session recorder writes down. One observer;
    // nullptr removes it.
    struct InjectedInput {
        bool isKey = false;
        bool isScroll = false;  // point, notches
        Vec2 notches;
        TouchPhase phase = TouchPhase::Began;
        int id = 0;
        Vec2 point;
        KeyCode key = KeyCode::None;
        bool pressed = false;
    };
    using InputObserver = std::function<void(const InjectedInput&)>;
    void setInputObserver(InputObserver observer) { observer_ = std::move(observer); }
    size_t activeTouchCount() const { return activeCount_; }

private:
    struct Slot {
        bool active = false;
        // Claimed by a swallowing listener at its start: never reaches the
        // all-at-once listeners.
        bool swallowed = false;
        std::shared_ptr<Touch> touch;
    };
    // The three passes of the listener order, asked in this order.
    enum class Pass { BeforeScene, SceneGraph, AfterScene };
    static Pass passOf(const EventListener& l);
    using ListenerVector = std::vector<std::shared_ptr<EventListener>>;
    // The listeners in order, copied for one dispatch: callbacks may add or
    // remove listeners meanwhile. An event injected from inside a callback
    // gets a copy of its own.
    class Walk;

    // The steps of one touch event.
    Slot* trackTouch(TouchPhase phase, int id, const Vec2& point);
    bool offerNewTouch(const ListenerVector& list, Slot& slot);
    bool continueClaimedTouch(const ListenerVector& list, TouchPhase phase, Touch* touch);
    void tellAllAtOnce(const ListenerVector& list, TouchPhase phase, Touch* touch);

    void rebuildOrderIfNeeded();
    void collect(Node& node);
    bool listenerLive(const EventListener& l) const;
    Slot* slotFor(int id, bool create);
    void releaseTouch(int id);

    ListenerVector listeners_;
    ListenerVector ordered_;
    std::vector<Node*> nodesScratch_;
    std::vector<Touch*> touchesScratch_;
    ListenerVector dispatchScratch_;
    uint64_t builtGraphRevision_ = 0;
    uint64_t builtListenerRevision_ = 0;
    uint64_t builtSceneSerial_ = ~uint64_t{0};
    uint64_t listenerRevision_ = 1;
    uint64_t nextOrder_ = 0;
    int dispatching_ = 0;

    InputObserver observer_;
    static constexpr int kMaxTouches = 10;
    Slot slots_[kMaxTouches];
    size_t activeCount_ = 0;
};

}  // namespace engine
