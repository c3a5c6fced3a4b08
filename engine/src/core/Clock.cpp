/*
 * Supplies wall and monotonic time through one replaceable clock; setting null brings back the
 * system clock.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <mutex>

namespace engine {

int64_t SystemClock::wallSeconds() const {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Counts from an unspecified start, so only the difference between two readings has a meaning;
// wall clock changes do not affect it.
double SystemClock::monotonicSeconds() const {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

namespace {
std::shared_ptr<IClock>& current() {
    static std::shared_ptr<IClock> clock = std::make_shared<SystemClock>();
    return clock;
}
}  // namespace

const IClock& Clock::get() { return *current(); }

void Clock::set(std::shared_ptr<IClock> clock) {
    current() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

}  // namespace engine
