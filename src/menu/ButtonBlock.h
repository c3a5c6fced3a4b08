#pragma once

#include <string>

namespace engine::ui {
class Button;
}

// The action button of a closed panel: it explains that the location is
// still locked.
class ButtonBlock {
public:
    explicit ButtonBlock(std::string locationId) : id_(std::move(locationId)) {}
    // Opens the notice that the location is locked.
    void onTouch();
    // The closed button's pictures and its title: "UnBlock!" when the
    // location could be opened right now, else "play!".
    void loadTxts(engine::ui::Button& button);

private:
    std::string id_;
};
