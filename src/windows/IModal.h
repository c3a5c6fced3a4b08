#pragma once

#include <memory>

namespace engine {
class Node;
}

class IListenerModal;

// One modal window.
class IModal {
public:
    virtual ~IModal() = default;
    virtual void open() = 0;
    virtual void close() = 0;
    virtual void addListener(const std::shared_ptr<IListenerModal>& listener) = 0;
    // Applies the changes that were made while the window was closed.
    virtual void populate(engine::Node* root) = 0;
};
