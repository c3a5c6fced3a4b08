#include "engine/render/PictureCoverage.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace engine {

PictureCoverage PictureCoverage::measure(int width, int height, const uint8_t* rgba) {
    PictureCoverage c;
    if (width <= 0 || height <= 0 || !rgba) return c;
    c.measured = true;
    if (static_cast<int64_t>(width) * height < kMinPixels) {
        // Small: drawn whole, only told apart when opaque or showing nothing.
        const size_t pixels = static_cast<size_t>(width) * static_cast<size_t>(height);
        uint8_t orAlpha = 0, andAlpha = 255;
        for (size_t i = 0; i < pixels; ++i) {
            orAlpha |= rgba[i * 4u + 3u];
            andAlpha &= rgba[i * 4u + 3u];
        }
        c.opaque = andAlpha == 255;
        if (orAlpha != 0)
            c.visible.push_back(Rect{0.f, 0.f, static_cast<float>(width), static_cast<float>(height)});
        return c;
    }
    const int cols = (width + kCell - 1) / kCell, rows = (height + kCell - 1) / kCell;
    // Pass 1, per pixel row: which cells the row's visible pixels reach,
    // a pixel reaching the cells of its left and right neighbours too.
    // Pass 2: a cell shows when a row of it, or the row just above or below
    // it, reaches it.
    std::vector<uint8_t> rowReach(static_cast<size_t>(cols));
    std::vector<uint8_t> cells(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    bool opaque = true;
    for (int y = 0; y < height; ++y) {
        std::fill(rowReach.begin(), rowReach.end(), 0);
        const uint8_t* row = rgba + static_cast<size_t>(y) * static_cast<size_t>(width) * 4u;
        bool any = false;
        for (int cx = 0; cx < cols; ++cx) {
            const int x0 = cx * kCell, x1 = std::min(width, x0 + kCell);
            // Whole pixels at a time (the alpha is their top byte), which the
            // compiler turns into wide loads: this pass reads every pixel.
            uint32_t orPixels = 0, andPixels = ~0u;
            const uint8_t* p = row + static_cast<size_t>(x0) * 4u;
            if (x1 - x0 == kCell) {
                for (int k = 0; k < kCell; ++k) {
                    uint32_t v;
                    std::memcpy(&v, p + static_cast<size_t>(k) * 4u, 4);
                    orPixels |= v;
                    andPixels &= v;
                }
            } else {
                for (int k = 0; k < x1 - x0; ++k) {
                    uint32_t v;
                    std::memcpy(&v, p + static_cast<size_t>(k) * 4u, 4);
                    orPixels |= v;
                    andPixels &= v;
                }
            }
            const auto alphaOf = [](uint32_t v) {
                uint8_t b[4];
                std::memcpy(b, &v, 4);
                return b[3];
            };
            const uint8_t orAlpha = alphaOf(orPixels), andAlpha = alphaOf(andPixels);
            if (andAlpha != 255) opaque = false;
            if (orAlpha == 0) continue;
            any = true;
            rowReach[static_cast<size_t>(cx)] = 1;
            // The cell's first and last pixels are neighbours of the cells
            // on either side.
            if (cx > 0 && row[static_cast<size_t>(x0) * 4u + 3u] != 0) rowReach[static_cast<size_t>(cx - 1)] = 1;
            if (cx + 1 < cols && row[static_cast<size_t>(x1 - 1) * 4u + 3u] != 0)
                rowReach[static_cast<size_t>(cx + 1)] = 1;
        }
        if (!any) continue;
        const int cy = y / kCell;
        const int from = (y % kCell == 0 && cy > 0) ? cy - 1 : cy;
        const int to = (y % kCell == kCell - 1 && cy + 1 < rows) ? cy + 1 : cy;
        for (int r = from; r <= to; ++r)
            for (int cx = 0; cx < cols; ++cx)
                if (rowReach[static_cast<size_t>(cx)]) cells[static_cast<size_t>(r) * cols + cx] = 1;
    }
    c.opaque = opaque;
    size_t shown = 0;
    for (uint8_t v : cells) shown += v;
    if (shown * 10 >= cells.size() * 9) {
        // Nearly everything shows: one quad draws it with the least work.
        c.visible.push_back(Rect{0.f, 0.f, static_cast<float>(width), static_cast<float>(height)});
        return c;
    }
    // Runs of shown cells per row of cells, then runs that repeat exactly on
    // the rows below grown into one rectangle.
    struct Run {
        int x0, x1, y0, y1;  // cells, end exclusive
    };
    std::vector<Run> open, done;
    for (int cy = 0; cy < rows; ++cy) {
        std::vector<Run> here;
        for (int cx = 0; cx < cols;) {
            if (!cells[static_cast<size_t>(cy) * cols + cx]) {
                ++cx;
                continue;
            }
            int end = cx;
            while (end < cols && cells[static_cast<size_t>(cy) * cols + end]) ++end;
            here.push_back(Run{cx, end, cy, cy + 1});
            cx = end;
        }
        std::vector<Run> next;
        for (Run& r : here) {
            auto it = std::find_if(open.begin(), open.end(), [&](const Run& o) { return o.x0 == r.x0 && o.x1 == r.x1; });
            if (it != open.end()) {
                r.y0 = it->y0;
                open.erase(it);
            }
            next.push_back(r);
        }
        done.insert(done.end(), open.begin(), open.end());
        open = std::move(next);
    }
    done.insert(done.end(), open.begin(), open.end());
    std::sort(done.begin(), done.end(), [](const Run& a, const Run& b) { return a.y0 != b.y0 ? a.y0 < b.y0 : a.x0 < b.x0; });
    c.visible.reserve(done.size());
    for (const Run& r : done) {
        const int x0 = r.x0 * kCell, y0 = r.y0 * kCell;
        const int x1 = std::min(width, r.x1 * kCell), y1 = std::min(height, r.y1 * kCell);
        c.visible.push_back(Rect{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(x1 - x0),
                                 static_cast<float>(y1 - y0)});
    }
    return c;
}

}  // namespace engine
