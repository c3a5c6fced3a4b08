#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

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
    // A costly miss: the clock shakes, swells and flashes its warning and a
    // red figure for a second, then stands as it was.
    void flash();
    static constexpr float kFlashSeconds = 1.0f;
    static constexpr int kFlashTag = 0x7a11;
    engine::Node* getClock() const { return clock_; }
    void setPlayMode(const std::string& text);

private:
    engine::Node* clock_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    engine::ui::Text* playMode_ = nullptr;
    engine::Node* warning_ = nullptr;
    engine::Vec2 base_;
    engine::Color4B ink_;
    // Shared with the running flash, which may outlive nothing but is kept
    // free of `this` all the same.
    std::shared_ptr<bool> flashing_ = std::make_shared<bool>(false);
    std::shared_ptr<bool> urgent_ = std::make_shared<bool>(false);
};
