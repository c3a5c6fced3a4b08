#pragma once

#include <memory>
#include <vector>

#include "pack/PackValidator.h"

class LocationDto;
namespace engine::sdl {
class GlRenderer;
}

// Can a player see each hidden object where the game may put it?
//
// A location's layout draws scenery above the objects (shelf edges,
// foliage, railings), so an object can be covered in part or entirely, and
// an object can be drawn so faint or so close to the scene's colours that
// nothing of it shows. Neither can be told from the layout's numbers: the
// check draws the location with the game's own GL renderer and counts.
//
// For each object and each placement the game may choose (the first two),
// the object is put at that placement (position, scale, rotation, opacity,
// colour) with every other object hidden, and looked at on each screen shape
// of the game (facts::kScreenShapes) at the smallest zoom: the picture stands
// where the game brings the object into view there (core/PanReach.h), the
// game's controls (the frame's border, clock and zoom button, the
// interface's tools and progress bar) are drawn over it, and only the part of
// the rectangle around the object that the screen shows is drawn and read
// back, with the object and without it. A pixel is visible when the two
// differ by more than kColourStep in some channel. The object's own area is
// the count of pixels it covers when it is drawn alone, opaque and untinted,
// over a clear frame. Less than kMinVisibleShare of that area visible on
// some shape is an error, reported against the location file with the object
// and the placement's number, naming the shapes. A placement no pan brings
// onto a screen is the pack validator's to report.
class FindabilityCheck {
  public:
    static constexpr float kMinVisibleShare = 0.6f;
    // A channel step a player notices (of 255).
    static constexpr int kColourStep = 16;
    // Coverage from which a pixel belongs to the object's area (of 255):
    // about where its edge starts to differ by kColourStep from what is behind.
    static constexpr int kAreaAlpha = 32;

    struct Result {
        std::vector<PackFinding> findings;
        int locations = 0;
        int placements = 0;
    };

    // Checks the locations with `renderer`, whose GL context must be current
    // and whose frame must be at least 1480 x 688 pixels (one pixel per
    // layout unit). Layouts and pictures are read through FileUtils; a
    // layout that does not load, and an object without a button, are left to
    // the pack validator. The renderer's view and clear colour are restored.
    static Result check(engine::sdl::GlRenderer& renderer,
                        const std::vector<std::shared_ptr<LocationDto>>& locations);

    // The check on the pack found through FileUtils' search paths: opens an
    // offscreen GL context, reads the content as the game does and appends
    // the findings to `report`. Content that does not load adds nothing (the
    // validator has said why); no usable GL is an error.
    static void checkPack(PackValidator::Report& report);
};
