#pragma once

#include <memory>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Runs every node's actions once per director step. Actions of a target that
// is not in the running scene are paused with it.
class ActionManager {
public:
    ActionManager();
    Action* addAction(ActionPtr action, Node* target, bool paused);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action);
    void removeActionByTag(int tag, Node* target);
    size_t getNumberOfRunningActionsInTarget(const Node* target) const;
    void pauseTarget(Node* target);
    void resumeTarget(Node* target);
    void removeAllActions();

    void update(float dt);
    size_t totalActions() const;

private:
    struct Element {
        Node* target = nullptr;
        std::vector<ActionPtr> actions;
        bool paused = false;
    };
    Element* find(const Node* target);
    const Element* find(const Node* target) const;
    void sweep();

    std::vector<Element> elements_;
    std::vector<Element> added_;
    bool updating_ = false;
    bool needsSweep_ = false;
};

}  // namespace engine
