#pragma once

#include <atomic>
#include <cstdint>

#include "engine/core/Clock.h"

// The clocks of a scripted or recorded session, moved only by the session's
// fixed 1/60 s frames: the monotonic clock is frames / 60, the wall clock
// starts at a given second and follows the frames in whole seconds, plus
// the moves a script makes (`clock +SECONDS`). The frame count is also
// what recorded input is stamped with.
class ScriptClock final : public engine::IClock {
public:
    static constexpr int kFramesPerSecond = 60;

    explicit ScriptClock(int64_t wallStart) : wallStart_(wallStart) {}

    int64_t wallSeconds() const override {
        return wallStart_ + moved_.load() + static_cast<int64_t>(frames_.load() / kFramesPerSecond);
    }
    double monotonicSeconds() const override {
        return static_cast<double>(frames_.load()) / static_cast<double>(kFramesPerSecond);
    }

    uint64_t frames() const { return frames_.load(); }
    void advanceFrame() { ++frames_; }
    void moveWall(int64_t seconds) { moved_ += seconds; }
    int64_t wallStart() const { return wallStart_; }

private:
    const int64_t wallStart_;
    std::atomic<int64_t> moved_{0};
    std::atomic<uint64_t> frames_{0};
};
