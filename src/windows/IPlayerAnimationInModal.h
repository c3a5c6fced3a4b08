#pragma once

#include <string>

namespace engine {
class Node;
}

// Plays an animation on one node of an open window, found by node path.
class IPlayerAnimationInModal {
public:
    virtual ~IPlayerAnimationInModal() = default;
    virtual std::string getNodeName() = 0;
    virtual void playAnimation(engine::Node* node) = 0;
};
