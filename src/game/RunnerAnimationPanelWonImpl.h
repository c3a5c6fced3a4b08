#pragma once

#include <map>

#include "game/IRunnerAnimationPanelWon.h"

// Reveals the result panels in ascending order once the expected number of
// them is ready: each panel (order 1 up) half a second after the previous
// one with a one-second pop, and the menu button (order 0) last, half a
// second per panel after the start. The nodes belong to the result layout,
// which outlives the reveal (its actions stop with the layout).
class RunnerAnimationPanelWonImpl final : public IRunnerAnimationPanelWon {
public:
    explicit RunnerAnimationPanelWonImpl(int expectedCount) : expectedCount_(expectedCount) {}
    void afterInitNode(engine::Node* node, int order) override;
    void actWhenAllAreReady();

    static constexpr float kStepSeconds = 0.5f;
    static constexpr float kPopScale = 3.0f;

private:
    int readyCount_ = 0;
    std::map<int, engine::Node*> panels_;
    int expectedCount_;
};
