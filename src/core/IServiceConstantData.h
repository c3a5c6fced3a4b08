#pragma once

// Fixed tuning values of a game that no content file carries.
class IServiceConstantData {
public:
    virtual ~IServiceConstantData() = default;
    // Seconds of play on a location.
    virtual int getGameTime() const = 0;
    // Seconds a counter animation lasts.
    virtual float getTimeAnimationMonet() const = 0;
    // Seconds the extra-time tool adds.
    virtual int getAddTimeOnUsingTimer() const = 0;
    // Steps of a counter animation.
    virtual int getCountStepForUpdate() const = 0;
    // Misclicks in a fast series before the penalty starts.
    virtual int getMaxMissOnLocation() const = 0;
};
