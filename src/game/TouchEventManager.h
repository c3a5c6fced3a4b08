#pragma once

#include <cstddef>

#include "engine/core/Geometry.h"

// How the touch handlers of the pan-and-zoom layer agree on whether a touch
// sequence was a tap: each step of the sequence records what it looked like,
// and the end of the sequence reads the last record. It also carries the
// point of the last reported tap (read by the game controller to place the
// miss mark) and a lock that turns miss judging and panning off.
//
// Only the latest record is ever read, so the queue keeps that record and
// how many were added: a long drag adds one per move and must not grow
// memory with them.
class TouchEventManager {
public:
    enum class TouchEvent { CLICK = 0, GESTURE = 2 };

    static TouchEventManager* getInstance();

    void addEvent(TouchEvent event) {
        last_ = event;
        ++count_;
    }
    // The most recent record, or GESTURE when there is none; empties the queue.
    TouchEvent getEvent();
    void clearEvents() { count_ = 0; }
    bool canTouch() const { return canTouch_; }
    void setIsCanTouch(bool on) { canTouch_ = on; }
    const engine::Vec2& getLastTouchPoint() const { return lastTouch_; }
    void setLastTouchPoint(const engine::Vec2& p) { lastTouch_ = p; }
    size_t getCountEvents() const { return count_; }

private:
    TouchEventManager() = default;
    TouchEvent last_ = TouchEvent::GESTURE;
    size_t count_ = 0;
    bool canTouch_ = true;
    engine::Vec2 lastTouch_;
};
