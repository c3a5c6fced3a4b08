#pragma once

namespace engine {
class Node;
}

// A piece of a screen that finds its widgets by name below a root node and
// wires them. Components keep plain pointers to those widgets: the scene
// owns the nodes and outlives the component's use of them.
class IComponent {
public:
    virtual ~IComponent() = default;
    virtual void init(engine::Node* root) = 0;
};
