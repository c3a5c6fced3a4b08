#pragma once

namespace engine {
class Node;
}

// The command behind a button. The binder calls the node variant with the
// button's node first, then the plain one. Commands act on release.
class IStrategyBtn {
public:
    virtual ~IStrategyBtn() = default;
    virtual void onPressBegan() = 0;
    virtual void onPressMoved() = 0;
    virtual void onPressEnded() = 0;
    virtual void onPressCancelled() = 0;
    virtual void onPressBegan(engine::Node* /*node*/) {}
    virtual void onPressMoved(engine::Node* /*node*/) {}
    virtual void onPressEnded(engine::Node* /*node*/) {}
    virtual void onPressCancelled(engine::Node* /*node*/) {}
};

// Base of the commands that act on release only.
class BaseStrategyBtn : public IStrategyBtn {
public:
    using IStrategyBtn::onPressBegan;
    using IStrategyBtn::onPressCancelled;
    using IStrategyBtn::onPressEnded;
    using IStrategyBtn::onPressMoved;
    void onPressBegan() override {}
    void onPressMoved() override {}
    void onPressCancelled() override {}
};
