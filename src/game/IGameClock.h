#pragma once

#include <memory>

class IGameView;

// The time source of one play: the seconds it starts with, whether the
// global second ticks count them down to a time-out, and what the clock
// shows. The way to play picks one (PlayRules).
class IGameClock {
public:
    virtual ~IGameClock() = default;
    virtual int getStartSeconds() const = 0;
    // False: the play has no clock. Nothing runs out, and there is no time a
    // watch could add to or a miss take away.
    virtual bool isCountingDown() const = 0;
    // Shows the clock with `secondsLeft`, or, without time, how far the play is.
    virtual void show(int secondsLeft, int found, int toFind, const std::shared_ptr<IGameView>& view) const = 0;
};
