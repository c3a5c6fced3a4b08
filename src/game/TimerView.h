#pragma once

#include <string>

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// The clock of the game frame: its text, the warning glow ("no_time")
// shown while time is short, and the name of the way to play under it. Holds plain pointers into the scene root's
// tree, which lives as long as the game scene and so as long as this view.
// A layout without the nodes gives a view that logs once and shows nothing.
class TimerView {
public:
    explicit TimerView(engine::Node& sceneRoot);
    void setTime(const std::string& text, bool urgent);
    void setPlayMode(const std::string& text);

private:
    engine::ui::Text* text_ = nullptr;
    engine::ui::Text* playMode_ = nullptr;
    engine::Node* warning_ = nullptr;
};
