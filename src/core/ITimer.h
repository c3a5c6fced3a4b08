#pragma once

// Receives the global ticks; `count` is the number of ticks so far.
class ITimer {
public:
    virtual ~ITimer() = default;
    virtual void onTick(float count) = 0;
};
