/*
 * Reduces a decoded picture to a coarse grid of drawn cells and measures how far two such grids
 * agree. One pass over the alpha bytes finds the box around the drawn pixels and its fill; a
 * second samples that box, scaled and centred, into the grid. Comparing then needs only the grids,
 * not the pictures.
 */
#include "pack/PictureOutline.h"

#include <algorithm>

#include "engine/render/Texture2D.h"

namespace {
constexpr uint8_t kDrawnAlpha = 128;
// Samples per grid cell side: a cell is drawn when most of its samples are.
constexpr int kSamples = 3;
}  // namespace

std::optional<PictureOutline> PictureOutline::of(const engine::Texture2D& picture) {
    const int w = picture.getPixelsWide(), h = picture.getPixelsHigh();
    const std::vector<uint8_t>& rgba = picture.getPixels();
    // Four bytes per pixel are required, since drawn() indexes the alpha byte without a bounds
    // check.
    if (w <= 0 || h <= 0 || rgba.size() < static_cast<size_t>(w) * static_cast<size_t>(h) * 4u) return std::nullopt;
    auto drawn = [&](int x, int y) {
        return rgba[(static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u + 3u] >= kDrawnAlpha;
    };
    // The box starts inverted, so the first drawn pixel sets all four sides.
    int x0 = w, y0 = h, x1 = -1, y1 = -1;
    long count = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (drawn(x, y)) {
                x0 = std::min(x0, x);
                x1 = std::max(x1, x);
                y0 = std::min(y0, y);
                y1 = std::max(y1, y);
                ++count;
            }
    if (count == 0) return std::nullopt;
    const int bw = x1 - x0 + 1, bh = y1 - y0 + 1;

    PictureOutline outline;
    outline.fill_ = static_cast<float>(count) / (static_cast<float>(bw) * static_cast<float>(bh));
    outline.cells_.assign(static_cast<size_t>(kGrid) * kGrid, 0);
    // The box fitted into the grid with its proportions, centred.
    const float scale = static_cast<float>(kGrid) / static_cast<float>(std::max(bw, bh));
    // A 128 x 32 box gets scale 0.5, so it covers 64 x 16 cells with oy = 24: rows 24 to 39.
    const float gw = static_cast<float>(bw) * scale, gh = static_cast<float>(bh) * scale;
    const float ox = (static_cast<float>(kGrid) - gw) / 2.f, oy = (static_cast<float>(kGrid) - gh) / 2.f;
    for (int gy = 0; gy < kGrid; ++gy) {
        for (int gx = 0; gx < kGrid; ++gx) {
            int hits = 0, samples = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    const float u = (static_cast<float>(gx) + (static_cast<float>(sx) + 0.5f) / kSamples - ox) / scale;
                    const float v = (static_cast<float>(gy) + (static_cast<float>(sy) + 0.5f) / kSamples - oy) / scale;
                    // Samples in the margin are left out of the count, so a cell on the box's edge
                    // is judged by its inner samples alone. Testing before the casts matters: -0.3
                    // would truncate to pixel 0.
                    if (u < 0.f || v < 0.f || u >= static_cast<float>(bw) || v >= static_cast<float>(bh)) continue;
                    ++samples;
                    hits += drawn(x0 + static_cast<int>(u), y0 + static_cast<int>(v));
                }
            }
            // With all nine samples inside, five must be drawn; a tie such as 3 of 6 leaves the
            // cell empty.
            if (samples > 0 && 2 * hits > samples) outline.cells_[static_cast<size_t>(gy) * kGrid + gx] = 1;
        }
    }
    return outline;
}

float PictureOutline::overlap(const PictureOutline& other) const {
    long both = 0, either = 0;
    for (size_t i = 0; i < cells_.size() && i < other.cells_.size(); ++i) {
        both += cells_[i] & other.cells_[i];
        either += cells_[i] | other.cells_[i];
    }
    // Two grids without a drawn cell give 0, not a division by zero.
    return either ? static_cast<float>(both) / static_cast<float>(either) : 0.f;
}
