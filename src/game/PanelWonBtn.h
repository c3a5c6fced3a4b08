#pragma once

#include <functional>

#include "game/IPanelWonScene.h"

// The button back to the menu, with the press feedback every button has.
class PanelWonBtn final : public IPanelWonScene {
public:
    // `leave` runs when the button is released on it.
    PanelWonBtn(int order, std::function<void()> leave) : IPanelWonScene(order), leave_(std::move(leave)) {}

protected:
    engine::Node* createPanel(engine::Node& root) override;

private:
    std::function<void()> leave_;
};
