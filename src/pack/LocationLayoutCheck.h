#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"
#include "pack/PackValidator.h"

class LocationDto;
class SpriteDto;
namespace engine {
class Node;
}
namespace engine::ui {
class Button;
}

// The part of a pack check that looks at one location's loaded layout
// against its data: the location picture is there and covers the game
// frame, each object has a button that takes touches, each placement the
// game uses is large enough to tap, lies on the picture and can be brought
// onto every screen shape of the game clear of its controls at the smallest
// zoom (core/PanReach.h, the game's own rule), and scenery (every other
// node) takes no touches. Findings name the layout file, or
// the location's data file for a placement.
class LocationLayoutCheck {
public:
    explicit LocationLayoutCheck(std::vector<PackFinding>& findings) : findings_(findings) {}

    // `file` is the layout's resource name, `root` its loaded node tree.
    void check(const LocationDto& loc, const std::string& file, const engine::Node& root);

private:
    void checkPlacement(const LocationDto& loc, const engine::ui::Button& button, const SpriteDto& at,
                        int index, const std::optional<engine::Rect>& area);
    void checkReach(const engine::ui::Button& button, const SpriteDto& at, const std::string& file,
                    const std::string& element);
    void checkSceneryTakesNoTouches(const std::string& file, const engine::Node& node,
                                    const std::string& path);
    void add(PackFinding::Severity s, const std::string& file, std::string element, std::string message);

    std::vector<PackFinding>& findings_;
    // The game's controls over the frame, read from its layouts at the first
    // placement checked.
    std::vector<engine::Rect> controls_;
    bool controlsRead_ = false;
};
