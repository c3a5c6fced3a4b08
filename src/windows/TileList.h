#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

// What the store and the inventory share about their lists of tiles: the
// sizes, measured from the pictures the lists are drawn with, and the
// horizontal list view that holds the tiles.
class TileList {
public:
    // The area the list lies on; its width sets the list's width.
    static constexpr const char* kAreaPicture = "common/bkg.png";
    // The background of one tile; its size is the tile size.
    static constexpr const char* kTilePicture = "common/images/frame.png";
    static constexpr float kListWidthShare = 0.875f;

    // The content size of a picture; zero (logged by the sprite) when it
    // cannot be read.
    static engine::Size measure(const std::string& picture);

    // Horizontal, bouncing, clipping, no scroll bar, taking touches, at (0, 0).
    static std::shared_ptr<engine::ui::ListView> create(const engine::Size& area, const engine::Size& tile);

    // The gap before each tile: a spacer item of a thirtieth of a tile's width.
    static void addSpacer(engine::ui::ListView& list, const engine::Size& tile);
};
