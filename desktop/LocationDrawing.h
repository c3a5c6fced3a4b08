#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"
#include "engine/render/RenderQueue.h"
#include "pack/PackValidator.h"
#include "sdl/GlRenderer.h"

namespace engine {
class Node;
}

// Drawing a location's layout with the game's renderer, one pixel per
// layout unit, for the checks that count what a player sees: the frame is
// the 1480 x 688 of the location picture (at the 1480 x 768 design frame
// and the smallest zoom the game shows it so, below the panel).
namespace location_drawing {

inline constexpr int kFrameW = 1480;
inline constexpr int kFrameH = 688;

// A rectangle of frame pixels, top-left origin.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // The same rectangle in layout units (y up), for the renderer's clip.
    engine::Rect design() const;
    // Index of frame pixel (x, y) of this box in a w x h RGBA buffer.
    size_t at(int px, int py) const { return (static_cast<size_t>(py) * static_cast<size_t>(w) + static_cast<size_t>(px)) * 4u; }
};

// Whole pixels around a node's drawn rectangle with `margin` pixels more
// on every side (one at least, for filtering), inside the frame.
PixelBox boxAround(const engine::Node& node, int margin = 1);

// The part `box` of a whole-frame RGBA buffer.
std::vector<uint8_t> crop(const std::vector<uint8_t>& frame, const PixelBox& box);

class Drawer {
  public:
    // `renderer`'s GL context must be current and its frame at least
    // kFrameW x kFrameH pixels. The view is restored when the drawer goes.
    explicit Drawer(engine::sdl::GlRenderer& renderer);
    ~Drawer();
    Drawer(const Drawer&) = delete;
    Drawer& operator=(const Drawer&) = delete;

    // The whole location, read back (kFrameW x kFrameH RGBA, top row first).
    std::vector<uint8_t> frame(engine::Node& root);
    // Only the part `box` of `root`, drawn as a frame of its own (in the
    // surface's bottom-left corner) so that the
    // renderer clears and fills that part alone, read back (box.w x box.h).
    std::vector<uint8_t> part(engine::Node& root, const PixelBox& box);
    // `node` alone (in the tree of its root, so placed as there), opaque and
    // untinted, over a transparent frame, without its children (a contact
    // shadow is not the object): the pixels its own picture covers.
    std::vector<uint8_t> alone(engine::Node& node, const PixelBox& box);

  private:
    void draw(engine::Node& subtree, const PixelBox* clip, const engine::Color4F& clear);

    engine::sdl::GlRenderer& renderer_;
    engine::RenderQueue queue_;
    engine::sdl::RenderView savedView_;
};

// Opens an offscreen OpenGL ES 2 context whose frame holds the location
// (the check asks SDL for its offscreen video driver and opens no window),
// runs `use` with its renderer and closes it again, textures and all.
// False, with `error` saying why, when no such context can be had.
bool withOffscreenRenderer(const char* title, const std::function<void(engine::sdl::GlRenderer&)>& use,
                           std::string& error);
// The same for the pack check called `check`: a context that cannot be had
// is an error finding of it. The milliseconds `use` took, or a negative
// number when it did not run.
double timedCheck(const char* title, const std::string& check,
                  const std::function<void(engine::sdl::GlRenderer&)>& use, std::vector<PackFinding>& findings);

}  // namespace location_drawing
