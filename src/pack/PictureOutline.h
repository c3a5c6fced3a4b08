#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace engine {
class Texture2D;
}

// What a player tells a picture apart by at a glance: its outline. The
// drawn pixels of a picture (alpha at least half), trimmed to the box around
// them and fitted, keeping their proportions, into a square grid centred in
// it, so that two pictures of one shape at any size give the same grid.
//
// The pack validator compares outlines: a decoy in the scenery that shares an
// object's outline, or two objects of one location that share one, make the
// panel's silhouette name either; a silhouette that fills nearly all its box
// (a plain card) names nothing.
class PictureOutline {
public:
    static constexpr int kGrid = 64;
    // Outlines that match: the shared cells at least this share of the
    // cells either has.
    static constexpr float kSameOutline = 0.8f;
    // A silhouette that fills more of its box than this shows no shape.
    static constexpr float kMostFill = 0.9f;

    // None for a picture with no drawn pixel.
    static std::optional<PictureOutline> of(const engine::Texture2D& picture);

    // Share of the box around the drawn pixels that they fill (measured on
    // the picture's own pixels).
    float fill() const { return fill_; }
    // Cells both outlines hold over cells either holds (0 to 1).
    float overlap(const PictureOutline& other) const;
    bool matches(const PictureOutline& other) const { return overlap(other) >= kSameOutline; }

private:
    std::vector<uint8_t> cells_;  // kGrid x kGrid, 1 where drawn
    float fill_ = 0.f;
};
