#pragma once

#include <deque>

#include "engine/core/Geometry.h"

// How the touch handlers of the pan-and-zoom layer agree on whether a touch
// sequence was a tap: each step of the sequence records what it looked like,
// and the end of the sequence reads the last record. It also carries the
// point of the last reported tap (read by the game controller to place the
// miss mark) and a lock that turns miss judging and panning off.
class TouchEventManager {
public:
    enum class TouchEvent { CLICK = 0, GESTURE = 2 };

    static TouchEventManager* getInstance();

    void addEvent(TouchEvent event) { events_.push_back(event); }
    // The most recent record, or GESTURE when there is none; empties the queue.
    TouchEvent getEvent();
    void clearEvents() { events_.clear(); }
    bool canTouch() const { return canTouch_; }
    void setIsCanTouch(bool on) { canTouch_ = on; }
    const engine::Vec2& getLastTouchPoint() const { return lastTouch_; }
    void setLastTouchPoint(const engine::Vec2& p) { lastTouch_ = p; }
    size_t getCountEvents() const { return events_.size(); }

private:
    TouchEventManager() = default;
    std::deque<TouchEvent> events_;
    bool canTouch_ = true;
    engine::Vec2 lastTouch_;
};
