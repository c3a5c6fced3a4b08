#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Which parts of a picture show anything, measured once from its pixels.
// A location's overlay layer is a full-screen picture that is mostly
// transparent, and its background is opaque: a GPU backend draws only the
// parts of the first that show, and the second without blending, which
// saves most of the fill rate those two layers cost.
struct PictureCoverage {
    // Pictures smaller than this many pixels are drawn whole: they are only
    // told apart when opaque (drawn without blending) or showing nothing at
    // all (not drawn).
    static constexpr int kMinPixels = 256 * 256;
    // The grid the visible parts are found on, in pixels.
    static constexpr int kCell = 32;

    // false: nothing is known, draw the picture whole and blended.
    bool measured = false;
    // Every pixel's alpha is 255.
    bool opaque = false;
    // Pixel rectangles (x to the right, y down from the top row) that hold
    // every pixel with a non-zero alpha and each of its neighbours (linear
    // filtering reads them), on whole cells. They do not overlap. Empty
    // when nothing shows. A picture that shows nearly everywhere has one
    // rectangle, itself. (Each rectangle's edges cut the quad that draws
    // the picture: moved, they would move the rounding of a few pixels, so
    // they stay on the cells.)
    std::vector<Rect> visible;

    // Measures `rgba` (width x height RGBA8, rows top to bottom).
    static PictureCoverage measure(int width, int height, const uint8_t* rgba);
};

}  // namespace engine
