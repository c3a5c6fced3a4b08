#pragma once

// Decides what a miss (a tap that found nothing) costs.
class IStrategyPenalty {
public:
    virtual ~IStrategyPenalty() = default;
    // Seconds to take off the clock for the miss just made; 0 when it is free.
    virtual int calcSecondPenalty() = 0;
    virtual int getCountAlreadyError() const = 0;
    // Forgets the series of misses so far.
    virtual void reset() = 0;
};
