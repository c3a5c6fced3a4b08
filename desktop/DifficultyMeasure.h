#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// How hard one thing in a location picture is to spot, measured on the
// pixels a player sees: the thing as drawn in the scene, the scene without
// it, and the thing alone (its own picture's coverage). Pure pixel work, no
// drawing; DifficultyCheck draws the pictures with the game's renderer.
//
// The measures of an item (an object's placement, or an item of clutter):
// - visible: the share of its area that shows (its pixels that differ from
//   the scene without it by a noticeable step, as the findability check
//   counts);
// - size: the long side of its area on screen, in pixels (design units at
//   the smallest zoom);
// - contrast: the mean CIEDE2000 colour difference between its visible
//   pixels and the mean colour of a ring of scene around it;
// - edges: the share of that ring's pixels on an edge (a lightness step of
//   kEdgeStep or more per pixel), so a busy surround scores high and a flat
//   field zero;
// - alike: how many other things within kReach look like it: an outline
//   that overlaps its own by kAlikeOverlap of their union after scaling, at
//   a similar size, in a similar colour (the mean colours of what shows of
//   each within kAlikeColour, CIEDE2000).
// The rule (score and grade below) turns them into easy / medium / hard.
namespace difficulty {

struct Lab {
    double L = 0, a = 0, b = 0;
};

// sRGB to CIELAB (D50, relative colorimetric) and CIEDE2000, both from
// Little CMS.
class Colour {
  public:
    Colour();
    ~Colour();
    Colour(const Colour&) = delete;
    Colour& operator=(const Colour&) = delete;
    // `n` RGBA8 pixels to Lab (alpha ignored).
    void toLab(const uint8_t* rgba, size_t n, Lab* out) const;
    static double deltaE2000(const Lab& x, const Lab& y);

  private:
    void* transform_ = nullptr;
};

enum class Grade { Easy, Medium, Hard };
const char* gradeName(Grade g);

// Outline of an item: its coverage scaled (aspect kept, centred) into a
// square grid.
inline constexpr int kShapeCells = 24;
using Shape = std::array<uint8_t, kShapeCells * kShapeCells>;

// The rule's constants, documented in docs/validator.md.
inline constexpr int kColourStep = 16;     // of 255 in some channel: a pixel shows
inline constexpr int kAreaAlpha = 32;      // of 255: a pixel belongs to the item
inline constexpr double kEdgeStep = 4.0;   // L* per pixel (Sobel, normalised): an edge
inline constexpr double kReach = 200.0;    // px between centres: within reach
inline constexpr double kAlikeOverlap = 0.6;
inline constexpr double kAlikeSizeRatio = 1.6;
inline constexpr double kAlikeColour = 15.0;

// Width of the ring of scene measured around an item whose drawn box has
// long side `longSide` pixels: a quarter of it, 6 to 24 pixels. The ring
// starts two pixels out, past the item's soft edge.
int ringWidth(double longSide);
inline int ringMargin(double longSide) { return ringWidth(longSide) + 3; }

// The three pictures of one item, each w x h RGBA8, top row first, and the
// box's place in the frame (its top-left pixel).
struct Pictures {
    int w = 0, h = 0;
    int x = 0, y = 0;
    const uint8_t* shown = nullptr;    // the scene with the item, as a player sees it
    const uint8_t* without = nullptr;  // the same scene without the item
    const uint8_t* alone = nullptr;    // the item alone, opaque, untinted, over transparent
};

struct Measures {
    int area = 0;  // pixels of the item's own picture
    int visiblePixels = 0;
    double visible = 0;  // visiblePixels / area
    int longSide = 0;    // of the area's bounding box, pixels
    double contrast = 0;
    double edges = 0;
    int alike = 0;
    double cx = 0, cy = 0;  // centre of the area in the frame, pixels (top-left origin)
    Shape shape{};
    Lab colour;  // mean of its visible pixels
    double score = 0;
    Grade grade = Grade::Medium;
};

// Every measure but `alike`, score and grade. `ring` is ringWidth() of the
// item's drawn box.
Measures measure(const Pictures& p, int ring, const Colour& colour);

// Overlap of two outlines: cells in both over cells in either.
double shapeOverlap(const Shape& x, const Shape& y);
// Whether `other` counts as a look-alike of `item`: within reach, of a
// similar size and colour, with an outline like it.
bool looksAlike(const Measures& item, const Measures& other);

// The rule: each measure adds to the score as far as it makes the item
// harder to spot (each part runs from 0 to 1, times its weight):
//   contrast  2.5 x (40 - contrast) / 30    (ΔE00 40 or more: 0; 10 or less: 1)
//   edges     1.5 x edges / 0.35            (35 % of the ring on edges: 1)
//   size      1.0 x (90 - size) / 50        (90 px or more: 0; 40 px: 1)
//   visible   1.0 x (1 - visible) / 0.4     (all of it: 0; 60 %: 1)
//   alike     1.0 x alike / 3               (three look-alikes: 1)
// Easy below kEasyBelow, hard from kHardFrom, medium between.
inline constexpr double kEasyBelow = 2.25;
inline constexpr double kHardFrom = 4.0;
double score(const Measures& m);
Grade gradeOf(double score);
// Fills in score and grade from the other measures.
void grade(Measures& m);

// A location's objects against its clutter: the median contrast of its
// object placements over the median contrast of its clutter items whose
// size lies within the range of the placements' sizes. None when there is
// no such clutter.
std::optional<double> popout(const std::vector<Measures>& placements, const std::vector<Measures>& clutter);
// The two medians of the pop-out and how many items of clutter were of the
// placements' size.
struct PopoutParts {
    double objects = 0, clutter = 0;
    int compared = 0;
};
PopoutParts popoutParts(const std::vector<Measures>& placements, const std::vector<Measures>& clutter);

struct Shares {
    int easy = 0, medium = 0, hard = 0;
    int total() const { return easy + medium + hard; }
    double share(Grade g) const;
};
Shares sharesOf(const std::vector<Measures>& placements);

// What a pack must reach, over its locations in menu order.
inline constexpr double kMaxPopout = 1.1;
inline constexpr double kMaxFirstEasy = 0.5;
inline constexpr double kMinLastHard = 0.4;

struct LocationSummary {
    std::string id;
    Shares shares;
    std::optional<double> popout;
};
// One message per target missed, with the location it concerns ("" for
// the pack as a whole).
struct Miss {
    std::string location;
    std::string message;
};
std::vector<Miss> missedTargets(const std::vector<LocationSummary>& locations);

}  // namespace difficulty
