/*
 * Turns three pixel pictures of an item (in its scene, scene without it, item alone) into numbers,
 * and those into a grade and a list of missed pack targets. The path runs from measure() through
 * looksAlike(), whose hits the caller counts into `alike`, to grade(). sharesOf() and popout()
 * then condense a location's graded placements and clutter for missedTargets(). The steps
 * communicate only through the Measures they fill or read, so grade() needs `alike` set first, and
 * sharesOf() needs grade() to have run. Apart from the Little CMS transform that Colour owns, no
 * state is kept between calls.
 */
#include "DifficultyMeasure.h"

#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <stdexcept>

namespace difficulty {

namespace {

double clamp01(double v) { return std::min(1.0, std::max(0.0, v)); }

// Takes a copy because it sorts. An even count averages the middle two, so {10, 20, 30, 60} gives
// 25. Empty input gives 0, so callers need the item count to tell that from a real median of 0.
double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : 0.5 * (v[n / 2 - 1] + v[n / 2]);
}

// Rounds for the messages only; targets are compared on the unrounded share, so 0.396 reads "40 %"
// and is still below 0.4.
std::string percent(double share) {
    return std::to_string(static_cast<int>(std::lround(share * 100.0))) + " %";
}

std::string twoPlaces(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    return buf;
}

}  // namespace

Colour::Colour() {
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    if (srgb && lab)
        transform_ = cmsCreateTransform(srgb, TYPE_RGBA_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
    // The transform does not need the profiles once it is made, so both are closed here, also when
    // creating one of them or the transform failed.
    if (srgb) cmsCloseProfile(srgb);
    if (lab) cmsCloseProfile(lab);
    if (!transform_) throw std::runtime_error("Little CMS cannot make an sRGB to Lab transform");
}

Colour::~Colour() {
    if (transform_) cmsDeleteTransform(static_cast<cmsHTRANSFORM>(transform_));
}

void Colour::toLab(const uint8_t* rgba, size_t n, Lab* out) const {
    // toLab() has the library write straight into our structs, so Lab must stay three doubles in
    // the order L, a, b; this check catches a change of size, not of order.
    static_assert(sizeof(Lab) == sizeof(cmsCIELab), "Lab is laid out as Little CMS's");
    cmsDoTransform(static_cast<cmsHTRANSFORM>(transform_), rgba, out, static_cast<cmsUInt32Number>(n));
}

double Colour::deltaE2000(const Lab& x, const Lab& y) {
    const cmsCIELab p{x.L, x.a, x.b}, q{y.L, y.a, y.b};
    return cmsCIE2000DeltaE(&p, &q, 1.0, 1.0, 1.0);
}

const char* gradeName(Grade g) {
    switch (g) {
        case Grade::Easy: return "easy";
        case Grade::Medium: return "medium";
        case Grade::Hard: return "hard";
    }
    return "?";
}

// For example 60 pixels give a ring of 15, while 20 would give 5 and is raised to 6, and 120 would
// give 30 and is cut to 24.
int ringWidth(double longSide) {
    return std::clamp(static_cast<int>(std::lround(longSide * 0.25)), 6, 24);
}

// The three pictures must share one size and leave a margin around the item: the ring reaches ring
// + 1 pixels out and its edge filter one pixel further, which ringMargin() covers. An empty
// picture or an item without area returns the defaults.
Measures measure(const Pictures& p, int ring, const Colour& colour) {
    Measures m;
    const int w = p.w, h = p.h;
    const size_t n = static_cast<size_t>(w) * static_cast<size_t>(h);
    if (n == 0) return m;

    // 0 is outside the item, 1 is item area that does not show, 2 is area that shows. Outline and
    // distances use every nonzero pixel; contrast and colour use only 2.
    std::vector<uint8_t> mask(n, 0);
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    double sx = 0, sy = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            if (p.alone[i * 4 + 3] < kAreaAlpha) continue;
            mask[i] = 1;
            ++m.area;
            sx += x;
            sy += y;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
            const uint8_t* s = &p.shown[i * 4];
            const uint8_t* o = &p.without[i * 4];
            const int step = std::max({std::abs(s[0] - o[0]), std::abs(s[1] - o[1]), std::abs(s[2] - o[2])});
            // Strictly greater: with kColourStep at 16, a channel difference of 16 is still hidden
            // and 17 shows.
            if (step > kColourStep) {
                mask[i] = 2;
                ++m.visiblePixels;
            }
        }
    if (m.area == 0) return m;
    m.visible = static_cast<double>(m.visiblePixels) / m.area;
    m.longSide = std::max(x1 - x0 + 1, y1 - y0 + 1);
    // The half moves from pixel index to pixel centre: columns 4 to 7 average 5.5, so their centre
    // lies at 6.0 from the box's left.
    m.cx = p.x + sx / m.area + 0.5;
    m.cy = p.y + sy / m.area + 0.5;

    // The outline, fitted into the grid with its aspect kept.
    const double cell = static_cast<double>(m.longSide) / kShapeCells;
    // Centres the shorter side in a square of the longer one. An area 48 wide and 24 high has
    // cells of 2 pixels and starts 12 pixels above y0, leaving six grid rows empty above and
    // below.
    const double ox = x0 - (m.longSide - (x1 - x0 + 1)) * 0.5, oy = y0 - (m.longSide - (y1 - y0 + 1)) * 0.5;
    for (int cy = 0; cy < kShapeCells; ++cy)
        for (int cx = 0; cx < kShapeCells; ++cx) {
            int in = 0;
            // Nine sample points per cell, at a sixth, a half and five sixths each way; the cell
            // is filled when at least five hit the item. Points can fall outside the picture,
            // hence floor and the bounds test.
            for (int k = 0; k < 9; ++k) {
                const int x = static_cast<int>(std::floor(ox + (cx + (k % 3 + 0.5) / 3.0) * cell));
                const int y = static_cast<int>(std::floor(oy + (cy + (k / 3 + 0.5) / 3.0) * cell));
                if (x >= 0 && y >= 0 && x < w && y < h && mask[static_cast<size_t>(y) * w + x]) ++in;
            }
            m.shape[static_cast<size_t>(cy) * kShapeCells + cx] = in >= 5 ? 1 : 0;
        }

    // Steps (8-neighbour) from the item's area, as far as the ring reaches.
    const int far = ring + 1;
    // far + 1 stands for "not reached". All item pixels start at 0 and the search spreads from
    // them together, so each pixel gets its distance to the nearest one.
    std::vector<int> dist(n, far + 1);
    std::deque<size_t> todo;
    for (size_t i = 0; i < n; ++i)
        if (mask[i]) {
            dist[i] = 0;
            todo.push_back(i);
        }
    while (!todo.empty()) {
        const size_t i = todo.front();
        todo.pop_front();
        if (dist[i] >= far) continue;
        const int x = static_cast<int>(i % w), y = static_cast<int>(i / w);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                const int xx = x + dx, yy = y + dy;
                if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                const size_t j = static_cast<size_t>(yy) * w + xx;
                if (dist[j] > dist[i] + 1) {
                    dist[j] = dist[i] + 1;
                    todo.push_back(j);
                }
            }
    }

    std::vector<Lab> lab(n);
    colour.toLab(p.shown, n, lab.data());
    Lab ringMean;
    long ringPixels = 0, edgePixels = 0, edgeTested = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y) * w + x;
            // Distance 1 is left out as the item's soft edge. A ring of 6 thus takes distances 2
            // to 7, six pixels wide.
            if (dist[i] < 2 || dist[i] > far) continue;
            ++ringPixels;
            ringMean.L += lab[i].L;
            ringMean.a += lab[i].a;
            ringMean.b += lab[i].b;
            // Pixels on the picture's border lack neighbours for the filter, so they count towards
            // the ring's mean colour but not towards the edge share.
            if (x == 0 || y == 0 || x == w - 1 || y == h - 1) continue;
            auto L = [&](int ddx, int ddy) { return lab[static_cast<size_t>(y + ddy) * w + (x + ddx)].L; };
            const double gx = (L(1, -1) + 2 * L(1, 0) + L(1, 1)) - (L(-1, -1) + 2 * L(-1, 0) + L(-1, 1));
            const double gy = (L(-1, 1) + 2 * L(0, 1) + L(1, 1)) - (L(-1, -1) + 2 * L(0, -1) + L(1, -1));
            ++edgeTested;
            // A steady slope of g per pixel makes the weighted sum 8g, so dividing by 8 gives
            // lightness change per pixel, the unit of kEdgeStep.
            if (std::sqrt(gx * gx + gy * gy) / 8.0 >= kEdgeStep) ++edgePixels;
        }
    if (ringPixels == 0) return m;
    ringMean.L /= ringPixels;
    ringMean.a /= ringPixels;
    ringMean.b /= ringPixels;
    m.edges = edgeTested ? static_cast<double>(edgePixels) / edgeTested : 0.0;
    if (m.visiblePixels > 0) {
        double sum = 0;
        for (size_t i = 0; i < n; ++i)
            if (mask[i] == 2) {
                // Averages each pixel's difference rather than comparing mean colours, so an item
                // half lighter and half darker than its surround still has contrast.
                sum += Colour::deltaE2000(lab[i], ringMean);
                m.colour.L += lab[i].L;
                m.colour.a += lab[i].a;
                m.colour.b += lab[i].b;
            }
        m.contrast = sum / m.visiblePixels;
        m.colour.L /= m.visiblePixels;
        m.colour.a /= m.visiblePixels;
        m.colour.b /= m.visiblePixels;
    }
    return m;
}

double shapeOverlap(const Shape& x, const Shape& y) {
    int both = 0, either = 0;
    for (size_t i = 0; i < x.size(); ++i) {
        both += x[i] && y[i];
        either += x[i] || y[i];
    }
    // Two empty outlines have no union and count as no overlap.
    return either ? static_cast<double>(both) / either : 0.0;
}

// Every test treats both items alike, so swapping them gives the same answer. Limits are
// inclusive: sizes 40 and 64 have a ratio of 1.6 and still pass.
bool looksAlike(const Measures& item, const Measures& other) {
    if (item.area == 0 || other.area == 0) return false;
    if (std::hypot(item.cx - other.cx, item.cy - other.cy) > kReach) return false;
    const double ratio = static_cast<double>(std::max(item.longSide, other.longSide)) /
                         std::max(1, std::min(item.longSide, other.longSide));
    if (ratio > kAlikeSizeRatio) return false;
    if (Colour::deltaE2000(item.colour, other.colour) > kAlikeColour) return false;
    return shapeOverlap(item.shape, other.shape) >= kAlikeOverlap;
}

// The sum runs from 0 to 7. Contrast 25, edges 0.07, size 65, visible 0.8 and three look-alikes
// give 1.25 + 0.3 + 0.5 + 0.5 + 1 = 3.55, which is medium.
double score(const Measures& m) {
    return 2.5 * clamp01((40.0 - m.contrast) / 30.0) + 1.5 * clamp01(m.edges / 0.35) +
           1.0 * clamp01((90.0 - m.longSide) / 50.0) + 1.0 * clamp01((1.0 - m.visible) / 0.4) +
           1.0 * clamp01(m.alike / 3.0);
}

Grade gradeOf(double s) {
    if (s < kEasyBelow) return Grade::Easy;
    if (s >= kHardFrom) return Grade::Hard;
    return Grade::Medium;
}

void grade(Measures& m) {
    m.score = score(m);
    m.grade = gradeOf(m.score);
}

PopoutParts popoutParts(const std::vector<Measures>& placements, const std::vector<Measures>& clutter) {
    PopoutParts parts;
    if (placements.empty()) return parts;
    int lo = placements.front().longSide, hi = lo;
    std::vector<double> objects;
    for (const Measures& m : placements) {
        lo = std::min(lo, m.longSide);
        hi = std::max(hi, m.longSide);
        objects.push_back(m.contrast);
    }
    std::vector<double> items;
    // Both ends of the size range are included, and clutter without area is skipped since its
    // contrast was never measured.
    for (const Measures& m : clutter)
        if (m.area > 0 && m.longSide >= lo && m.longSide <= hi) items.push_back(m.contrast);
    parts.objects = median(objects);
    parts.clutter = median(items);
    parts.compared = static_cast<int>(items.size());
    return parts;
}

std::optional<double> popout(const std::vector<Measures>& placements, const std::vector<Measures>& clutter) {
    const PopoutParts parts = popoutParts(placements, clutter);
    // A clutter median of 0 would divide by zero, so it is reported as no value, like having
    // nothing to compare.
    if (parts.compared == 0 || parts.clutter <= 0) return std::nullopt;
    return parts.objects / parts.clutter;
}

double Shares::share(Grade g) const {
    const int n = total();
    if (n == 0) return 0;
    const int k = g == Grade::Easy ? easy : g == Grade::Hard ? hard : medium;
    return static_cast<double>(k) / n;
}

// Measures start out as Medium, so placements not yet graded are counted there.
Shares sharesOf(const std::vector<Measures>& placements) {
    Shares s;
    for (const Measures& m : placements) {
        if (m.grade == Grade::Easy) ++s.easy;
        else if (m.grade == Grade::Hard) ++s.hard;
        else ++s.medium;
    }
    return s;
}

// Order matters: the first, the last and each neighbouring pair are judged by index. One location
// can miss several targets, and a sole location is held to both the first and the last one's.
std::vector<Miss> missedTargets(const std::vector<LocationSummary>& locations) {
    std::vector<Miss> misses;
    for (size_t i = 0; i < locations.size(); ++i) {
        const LocationSummary& loc = locations[i];
        if (!loc.popout) {
            misses.push_back({loc.id, "no clutter of its objects' size to measure the pop-out against"});
        } else if (*loc.popout > kMaxPopout) {
            misses.push_back({loc.id, "pop-out " + twoPlaces(*loc.popout) +
                                          ": its objects stand out from clutter of their size (at most " +
                                          twoPlaces(kMaxPopout) + ")"});
        }
        if (i == 0 && loc.shares.share(Grade::Easy) > kMaxFirstEasy)
            misses.push_back({loc.id, percent(loc.shares.share(Grade::Easy)) +
                                          " of the placements are easy, the first location may have at most " +
                                          percent(kMaxFirstEasy)});
        // The hard share must strictly rise, so an equal share is a miss too, including 0 % after
        // 0 %.
        if (i > 0 && loc.shares.share(Grade::Hard) <= locations[i - 1].shares.share(Grade::Hard))
            misses.push_back({loc.id, percent(loc.shares.share(Grade::Hard)) + " of the placements are hard, not more than in " +
                                          locations[i - 1].id + " before it (" +
                                          percent(locations[i - 1].shares.share(Grade::Hard)) + ")"});
        if (i + 1 == locations.size() && loc.shares.share(Grade::Hard) < kMinLastHard)
            misses.push_back({loc.id, percent(loc.shares.share(Grade::Hard)) +
                                          " of the placements are hard, the last location needs at least " +
                                          percent(kMinLastHard)});
    }
    return misses;
}

}  // namespace difficulty
