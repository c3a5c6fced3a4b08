#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// Wall-clock and monotonic time, injectable so tests control both.
class IClock {
public:
    virtual ~IClock() = default;
    // Seconds since the Unix epoch.
    virtual int64_t wallSeconds() const = 0;
    // Seconds on a clock that never jumps, from an arbitrary origin.
    virtual double monotonicSeconds() const = 0;
};

class SystemClock final : public IClock {
public:
    int64_t wallSeconds() const override;
    double monotonicSeconds() const override;
};

// A clock that moves only when told to.
class ManualClock final : public IClock {
public:
    int64_t wallSeconds() const override { return wall_; }
    double monotonicSeconds() const override { return mono_; }
    void setWall(int64_t s) { wall_ = s; }
    void advance(double seconds) {
        mono_ += seconds;
        wall_ += static_cast<int64_t>(seconds);
    }
    void setMonotonic(double s) { mono_ = s; }

private:
    int64_t wall_ = 1'700'000'000;
    double mono_ = 0.0;
};

class Clock {
public:
    static const IClock& get();
    // nullptr restores the system clock.
    static void set(std::shared_ptr<IClock> clock);
};

}  // namespace engine
