#pragma once

#include <memory>

namespace engine {
class Node;
}

// An entry that a grid can put in one of its cells.
class IItemGrid {
public:
    virtual ~IItemGrid() = default;
    virtual void setActive(bool /*active*/) {}
    virtual void setNumInGrid(int /*index*/) {}
    virtual void setVisible() {}
    virtual std::shared_ptr<engine::Node> getContent() = 0;
};
