#pragma once

#include <memory>

namespace engine {
class Action;
class Node;
}  // namespace engine

// The open and close animations of a reward window; either may be none.
class IAnimationModal {
public:
    virtual ~IAnimationModal() = default;
    virtual std::shared_ptr<engine::Action> getAnimationOpen(engine::Node* root) = 0;
    virtual std::shared_ptr<engine::Action> getAnimationClose(engine::Node* root) = 0;
};
