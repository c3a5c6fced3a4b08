/*
 * Chooses the clock and the miss penalty for a play mode. The small classes here implement the
 * clock and penalty interfaces, and forMode pairs them with the default penalty rule where misses
 * cost time. Callers work through the two interfaces and need not ask which mode is on.
 */
#include "game/PlayRules.h"

#include <string>

#include "core/IServiceConstantData.h"
#include "core/ServiceLocator.h"
#include "game/BaseFormatter.h"
#include "game/DefaultStrategyPenalty.h"
#include "game/IGameClock.h"
#include "game/IGameView.h"

namespace {

// Counts down from a fixed start. It passes only the seconds left to the formatter and ignores the
// find counts.
class CountdownClock final : public IGameClock {
public:
    explicit CountdownClock(int seconds) : seconds_(seconds) {}
    int getStartSeconds() const override { return seconds_; }
    bool isCountingDown() const override { return true; }
    void show(int secondsLeft, int, int, const std::shared_ptr<IGameView>& view) const override {
        formatter_.setTIme(secondsLeft, view);
    }

private:
    int seconds_;
    BaseFormatter formatter_;
};

// "3 / 8": a relaxed play's clock counts the finds instead.
class FoundCountClock final : public IGameClock {
public:
    int getStartSeconds() const override { return 0; }
    bool isCountingDown() const override { return false; }
    // The false marks the text as not urgent, since this clock never runs out.
    void show(int, int found, int toFind, const std::shared_ptr<IGameView>& view) const override {
        if (view) view->setTime(std::to_string(found) + " / " + std::to_string(toFind), false);
    }
};

// Keeps no series of misses, so reset has nothing to clear.
class FreeMisses final : public IStrategyPenalty {
public:
    int calcSecondPenalty() override { return 0; }
    int getCountAlreadyError() const override { return 0; }
    void reset() override {}
};

}  // namespace

// Makes new clock and penalty objects on each call, so a series of misses does not carry over
// between two sets of rules. A mode without a case here would leave both pointers null.
PlayRules PlayRules::forMode(PlayMode mode) {
    PlayRules rules;
    rules.mode = mode;
    switch (mode) {
        case PlayMode::RELAXED:
            rules.clock = std::make_shared<FoundCountClock>();
            rules.penalty = std::make_shared<FreeMisses>();
            break;
        case PlayMode::EXPERT:
            rules.clock = std::make_shared<CountdownClock>(kExpertSeconds);
            rules.penalty = std::make_shared<DefaultStrategyPenalty>(kExpertMaxMiss);
            break;
        case PlayMode::NORMAL: {
            auto constants = ServiceLocator::Instance()->getServiceConstData();
            // Without the constant data service the countdown starts at 0 seconds.
            rules.clock = std::make_shared<CountdownClock>(constants ? constants->getGameTime() : 0);
            rules.penalty = std::make_shared<DefaultStrategyPenalty>();
            break;
        }
    }
    return rules;
}
