#pragma once

#include <memory>

namespace engine {
class Node;
}

class IRunnerAnimationPanelWon;

// One panel of the result scene: fills its node of the result layout and
// hands it to the reveal with its place in the sequence.
class IPanelWonScene {
public:
    explicit IPanelWonScene(int order) : order_(order) {}
    virtual ~IPanelWonScene() = default;
    void init(engine::Node& root, const std::shared_ptr<IRunnerAnimationPanelWon>& runner);
    int getOrder() const { return order_; }

protected:
    // The panel's node in `root`, filled; null (logged) when the layout lacks it.
    virtual engine::Node* createPanel(engine::Node& root) = 0;

private:
    int order_;
};
