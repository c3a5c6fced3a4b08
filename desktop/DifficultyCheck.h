#pragma once

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "DifficultyMeasure.h"
#include "pack/PackValidator.h"

class LocationDto;
namespace engine::sdl {
class GlRenderer;
}

// How hard each placement of each object is to find, measured on the
// location as the game draws it at the smallest zoom (one pixel per layout
// unit: the 1480 x 768 frame shows the whole 1480 x 688 picture so), and
// graded by the rule in DifficultyMeasure.h.
//
// For each location the scene is drawn once without objects. Each item of
// clutter (every sprite of the layout smaller than half the frame that is
// not an object's button nor part of one) is measured in that scene: drawn
// without it for what of it shows, and alone for its area. Each object's
// placement the game may choose (the first two) is measured as the
// findability check draws it, with every other object hidden. Look-alikes
// of a placement are counted among the clutter and the other objects'
// placements.
class DifficultyCheck {
  public:
    struct Row {
        std::string name;  // "anchor 1" (object and placement), or the clutter item's node name
        difficulty::Measures measures;
    };
    struct Table {
        std::string id;
        std::vector<Row> placements;
        std::vector<Row> clutter;
        difficulty::Shares shares;
        difficulty::PopoutParts popoutParts;
        std::optional<double> popout;
    };
    struct Result {
        std::vector<Table> tables;  // in menu order
        int placements = 0;
        int clutter = 0;
    };

    // Measures the locations with `renderer` (GL context current, frame at
    // least 1480 x 688 pixels). Locations are taken in menu order where
    // `menuOrder` names them (ids), the others after them as given.
    static Result check(engine::sdl::GlRenderer& renderer,
                        const std::vector<std::shared_ptr<LocationDto>>& locations,
                        const std::vector<std::string>& menuOrder = {});

    // The pack targets (DifficultyMeasure.h) the tables miss, as errors
    // against the location files.
    static std::vector<PackFinding> targets(const std::vector<Table>& tables);

    // The table of one location: every placement's measures and grade, the
    // grade shares and "popout=<id>:<value>".
    static void print(std::FILE* out, const Table& table);

    // On the pack found through FileUtils' search paths: measures every
    // location offscreen, prints the tables to `out` and adds the missed
    // targets to `report`. Content that does not load adds nothing (the
    // validator has said why); no usable GL is an error.
    static void checkPack(PackValidator::Report& report, std::FILE* out);
};
