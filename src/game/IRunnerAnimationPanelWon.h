#pragma once

namespace engine {
class Node;
}

// Collects the panels of the result scene as they are built and reveals
// them once all are there.
class IRunnerAnimationPanelWon {
public:
    virtual ~IRunnerAnimationPanelWon() = default;
    // `node` may be null when the layout lacks the panel; it still counts.
    virtual void afterInitNode(engine::Node* node, int order) = 0;
};
