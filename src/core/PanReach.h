#pragma once

#include <vector>

#include "core/GameFacts.h"
#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

// Where the picture of a location may stand, and where it must stand to show
// a given part of it. One rule for the pan-and-zoom layer, the compass, the
// scripted find-next and the pack validator, so that what the validator
// calls reachable is what a player can reach.
//
// The pan-and-zoom layer lies in the game frame with its bottom-left corner
// at its position; its own area (its content size, the frame's size) is the
// picture at scale 1. The pan bounds keep the magnified picture over that
// area. A screen narrower than the design width shows only the middle of
// the frame (1024 of its 1480 units at 4:3), so the parts of the area the
// screen hides widen the range of positions by as much on each side: at
// every zoom, the smallest included, every part of the picture can be
// brought onto the screen, and the picture still covers all the screen
// shows of the frame. Where the screen shows the whole frame (the design
// shape and wider), the range is the bounds' own.
//
// The game's controls (the clock, the zoom button, the tools and the
// progress bar along the top) draw over the frame. A part of the picture
// brought into view is put clear of them where it can be.
namespace reach {

// What the screen shows of the layer, in its parent's space.
struct View {
    // The layer's own area: its content size.
    engine::Size area;
    // The part of the area (0, 0, area) the screen shows; all of it when
    // its size is zero.
    engine::Rect shown;
    // Parts the interface draws over.
    std::vector<engine::Rect> covered;

    // `shown`, or the whole area when none is set.
    engine::Rect shownArea() const;
};

// The positions the layer may take at one scale.
struct Range {
    float minX, maxX, minY, maxY;
};

// For the pan bounds `bounds` (the zero rectangle: no bounds) at `scale`:
// the bounds' range of positions, widened by the parts of the area the
// screen hides.
Range positions(const engine::Rect& bounds, const View& view, float scale);

// `p` kept within `range`, each coordinate corrected on its own: first the
// lower x limit then the upper, then the upper y limit then the lower (so
// a range narrower than nothing ends at its upper x and lower y limit).
engine::Vec2 bound(engine::Vec2 p, const Range& range);

struct Showing {
    engine::Vec2 position;
    // The target lies wholly in what the screen shows.
    bool inView = false;
    // Share of the target's area under the interface (0 to 1).
    float covered = 0.f;
};

// Where the layer stands, at `scale`, to show `target` (a rectangle in the
// layer's own space). `current` when the target already lies wholly in
// view and clear of the interface. Otherwise, of the positions within the
// range that show it wholly, the one with the least of it under the
// interface, and among those the one nearest to the place that centres it
// on the shown part (nearest to `current` when it was in view, so a target
// partly under a control moves only as far as it must). When no position
// shows it wholly (it is larger than the screen, or lies beyond the
// picture), the bounded position that centres it, with `inView` false.
Showing positionShowing(const engine::Rect& bounds, const View& view, float scale, engine::Vec2 current,
                        const engine::Rect& target);

// Share of `target` covered by `covered` (overlaps of the covered parts
// with each other counted once for each).
float coveredShare(const engine::Rect& target, const std::vector<engine::Rect>& covered);

// What a frame of that many pixels shows of the game frame, in the frame's
// space: the game scene is centred on the screen, and the frame spans the
// design width.
engine::Rect shownPartOfFrame(float frameWidth, float frameHeight);
engine::Rect shownPartOfFrame(const facts::ScreenShape& shape);

// The part of `node`'s own area (its content size) that the screen shows
// now, in the node's space; empty when none of it shows.
engine::Rect shownPartOf(const engine::Node& node);

// The parts of `frame` (the game frame's layout root) that the controls
// draw over, in the frame's space: the frame's own clock and zoom button,
// and every shown child of `controlLayer` (the interface's control layer),
// each as the box around what it draws. Both must lie in one tree.
std::vector<engine::Rect> controlsOver(const engine::Node& frame, const engine::Node& controlLayer);

// The same from the game's frame and interface layouts (read through
// FileUtils), arranged as the game scene arranges them: for checks that run
// without a game. Empty when either layout does not load.
std::vector<engine::Rect> controlsOverGameFrame();

// The pan bounds the game scene gives its pan-and-zoom layer: the magnified
// picture covers the frame.
engine::Rect gameBounds();

// What a screen of that shape shows of the game frame, with the game's
// controls over it: the view the game's pan-and-zoom layer has there.
View gameView(const facts::ScreenShape& shape, const std::vector<engine::Rect>& controls);

// Where the game brings `target` (a rectangle of the location's picture, in
// its own units) into view at the smallest zoom on a screen of that shape,
// from a picture that has not been moved yet.
Showing showingAtSmallestZoom(const View& view, const engine::Rect& target);

}  // namespace reach
