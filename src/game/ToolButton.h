#pragma once

#include <string>

#include "services/TypeTool.h"

namespace engine {
class Node;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

// A tool button of the game interface with its counter: finds both under
// the control layer and draws the player's count of the tool, with the
// "none left" pictures at 0. Plain pointers: the layer outlives the button's
// component.
class ToolButton {
public:
    struct Pictures {
        const char* normal;
        const char* pressed;
        const char* noneNormal;
        const char* nonePressed;
    };

    ToolButton(TypeTool tool, Pictures pictures) : tool_(tool), pictures_(pictures) {}
    // False (logged) when the layer has no such button.
    bool bind(engine::Node* controlLayer, const char* buttonName);
    void redraw();
    int count() const;

    engine::ui::Button* button() const { return button_; }
    engine::ui::Text* counter() const { return counter_; }

private:
    TypeTool tool_;
    Pictures pictures_;
    engine::ui::Button* button_ = nullptr;
    engine::ui::Text* counter_ = nullptr;
};
