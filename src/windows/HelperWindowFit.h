#pragma once

#include <vector>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// Keeps an open window on the screen. The layouts are made for the whole
// 1480-unit design width, but the height is what the screen fits, so a 4:3
// screen shows only 1024 units of it: a window wider than that lost both its
// edges (and the buttons on them). Such a window is drawn smaller, the same
// in both directions, centred on the screen with a margin at each side. The
// scale is the window root's own, so its buttons take touches where they are
// drawn, and node paths from the root stay what the layout says.
class HelperWindowFit {
public:
    // Air left between a fitted window and each side of the screen.
    static constexpr float kMargin = 16.f;

    // The box of what the window draws, in world coordinates: every visible
    // picture, text and widget below `root`, a scroll view by its own box (it
    // clips what lies outside it), without the backdrop.
    static engine::Rect measureBody(const engine::Node& root);

    // A window that sticks out of the visible width is centred on the screen
    // and, when wider than it, scaled down to fit with the margin; one that
    // lies on the screen is left as the layout placed it. The root must be
    // in the scene already. The backdrop keeps covering what it
    // covered. Returns the factor applied (1 when none).
    static float fitToScreen(engine::Node& root);

    // Where the layout placed the window root and its backdrops, taken
    // before the first fit: a window fitted again for another screen (after
    // a resize) starts from it, so a wider screen shows it larger again.
    struct Placement {
        struct Part {
            engine::Node* node;
            engine::Vec2 position;
            float scaleX, scaleY;
        };
        std::vector<Part> parts;  // the root first
    };
    static Placement placementOf(engine::Node& root);
    static void restore(const Placement& placement);

private:
    // A solid colour layer as large as the window root, or larger: the shade
    // laid over the scene behind the window, not part of the window itself.
    static bool isBackdrop(const engine::Node& node, const engine::Node& root);
};
