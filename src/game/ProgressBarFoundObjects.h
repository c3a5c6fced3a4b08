#pragma once

#include <string>

namespace engine {
class Node;
namespace ui {
class LoadingBar;
class Text;
}  // namespace ui
}  // namespace engine

// The bar of the game interface that fills as objects are found, with its
// translated label. Plain pointers into the control layer, which lives as
// long as the game scene.
class ProgressBarFoundObjects {
public:
    ProgressBarFoundObjects(engine::Node& controlLayer, std::string labelKey);
    // Empties the bar for a game with `total` objects to find.
    void init(int total);
    void onFoundObject();

    int getFound() const { return found_; }

private:
    engine::ui::LoadingBar* bar_ = nullptr;
    engine::ui::Text* label_ = nullptr;
    int found_ = 0;
    std::string labelKey_;
    float total_ = 1.f;
};
