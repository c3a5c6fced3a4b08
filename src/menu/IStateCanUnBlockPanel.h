#pragma once

namespace engine {
class Node;
}

// One face of an unblockable panel: draws itself into the panel's layout
// node, which the panel has emptied first.
class IStateCanUnBlockPanel {
public:
    virtual ~IStateCanUnBlockPanel() = default;
    virtual void init(engine::Node* layout) = 0;
};
