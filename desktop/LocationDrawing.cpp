/*
 * Draws a location's nodes with the GL renderer and hands the pixels back as RGBA bytes.
 * withOffscreenRenderer() opens a context and runs a callback with its renderer; a Drawer made
 * there draws the whole frame, a box of it or one node, each time through draw() and then a read
 * from the surface's bottom-left corner. The Drawer must be gone before the callback returns,
 * since its destructor still uses the renderer. Boxes count y from the top and layout units from
 * the bottom, hence the flips by kFrameH.
 */
#include "LocationDrawing.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/scene/Node.h"
#include "engine/director/Director.h"
#include "sdl/GlRenderer.h"
#include "sdl/SdlHost.h"

namespace location_drawing {

namespace {
const engine::Color4F kTransparent{0.f, 0.f, 0.f, 0.f};
const engine::Color4F kOpaqueBlack{0.f, 0.f, 0.f, 1.f};
}  // namespace

// A box with y = 100 and h = 50 has its lower edge at 688 - 100 - 50 = 538 layout units.
engine::Rect PixelBox::design() const {
    return engine::Rect{static_cast<float>(x), static_cast<float>(kFrameH - y - h), static_cast<float>(w),
                        static_cast<float>(h)};
}

PixelBox boxAround(const engine::Node& node, int margin) {
    margin = std::max(1, margin);
    const engine::Size s = node.getContentSize();
    const engine::Rect r =
        node.getNodeToWorldTransform().applyToRect(engine::Rect{0.f, 0.f, s.width, s.height});
    // Edges are rounded outwards, then widened, then cut to the frame: with margin 1, x from 10.4
    // to 20.2 gives 9 to 22, so w = 13.
    const int x0 = std::max(0, static_cast<int>(std::floor(r.getMinX())) - margin);
    const int x1 = std::min(kFrameW, static_cast<int>(std::ceil(r.getMaxX())) + margin);
    const int top = std::max(0, static_cast<int>(std::floor(kFrameH - r.getMaxY())) - margin);
    const int bottom = std::min(kFrameH, static_cast<int>(std::ceil(kFrameH - r.getMinY())) + margin);
    // For a node wholly outside the frame a width or height comes out zero or negative, which
    // empty() reports; ask it before using the box as a buffer size.
    return PixelBox{x0, top, x1 - x0, bottom - top};
}

std::vector<uint8_t> crop(const std::vector<uint8_t>& frame, const PixelBox& box) {
    std::vector<uint8_t> out(static_cast<size_t>(box.w) * static_cast<size_t>(box.h) * 4u);
    // Rows are kFrameW pixels apart in the frame but box.w apart in the copy, so each is copied by
    // itself. The box must lie inside the frame.
    for (int y = 0; y < box.h; ++y)
        std::copy_n(&frame[(static_cast<size_t>(box.y + y) * kFrameW + static_cast<size_t>(box.x)) * 4u],
                    static_cast<size_t>(box.w) * 4u, &out[box.at(0, y)]);
    return out;
}

Drawer::Drawer(engine::sdl::GlRenderer& renderer) : renderer_(renderer), savedView_(renderer.getView()) {}

// alone() leaves the transparent clear colour set, so opaque black is put back along with the
// view.
Drawer::~Drawer() {
    renderer_.setView(savedView_);
    renderer_.setClearColor(kOpaqueBlack);
}

void Drawer::draw(engine::Node& subtree, const PixelBox* clip, const engine::Color4F& clear) {
    engine::sdl::RenderView view;
    view.design = engine::Size{static_cast<float>(kFrameW), static_cast<float>(kFrameH)};
    view.framePixels = view.design;
    view.viewport = engine::Rect{0.f, 0.f, view.design.width, view.design.height};
    queue_.clear();
    if (clip) {
        view.framePixels = engine::Size{static_cast<float>(clip->w), static_cast<float>(clip->h)};
        // The viewport keeps its full size, so the scale stays one pixel per unit, and slides
        // until the box's lower left corner is at the origin: y = 100 and h = 50 give 100 + 50 -
        // 688 = -538.
        view.viewport.origin =
            engine::Vec2{static_cast<float>(-clip->x), static_cast<float>(clip->y + clip->h - kFrameH)};
        queue_.pushClip(clip->design());
    }
    queue_.build(subtree);
    if (clip) queue_.popClip();
    renderer_.setView(view);
    renderer_.setClearColor(clear);
    renderer_.render(queue_);
}

std::vector<uint8_t> Drawer::frame(engine::Node& root) {
    draw(root, nullptr, kOpaqueBlack);
    return renderer_.readPixels(0, 0, kFrameW, kFrameH);
}

std::vector<uint8_t> Drawer::part(engine::Node& root, const PixelBox& box) {
    draw(root, &box, kOpaqueBlack);
    return renderer_.readPixels(0, 0, box.w, box.h);
}

std::vector<uint8_t> Drawer::alone(engine::Node& node, const PixelBox& box) {
    // The node itself is changed for the drawing, so its look is saved first and put back after
    // the pixels are read.
    const uint8_t opacity = node.getOpacity();
    const engine::Color3B colour = node.getColor();
    std::vector<engine::Node*> hidden;
    for (const auto& child : node.getChildren())
        if (child->isVisible()) {
            // Only children visible now are noted, so those already hidden stay hidden afterwards.
            child->setVisible(false);
            hidden.push_back(child.get());
        }
    node.setOpacity(255);
    node.setColor(engine::Color3B{255, 255, 255});
    // Over a transparent clear, pixels the picture does not touch keep alpha 0.
    draw(node, &box, kTransparent);
    std::vector<uint8_t> px = renderer_.readPixels(0, 0, box.w, box.h);
    node.setOpacity(opacity);
    node.setColor(colour);
    for (engine::Node* child : hidden) child->setVisible(true);
    return px;
}

bool withOffscreenRenderer(const char* title, const std::function<void(engine::sdl::GlRenderer&)>& use,
                           std::string& error) {
    engine::sdl::SdlHost::Config config;
    config.title = title;
    config.width = kFrameW;
    config.height = kFrameH;
    config.headless = true;
    engine::sdl::SdlHost host(config);
    std::string why;
    if (!host.open(&why)) {
        error = "needs an offscreen OpenGL ES 2 context: " + why;
        engine::Director::destroyInstance();
        return false;
    }
    int w = 0, h = 0;
    host.drawableSize(w, h);
    // The surface may differ from the size asked for; `use` runs only when the location fits.
    const bool ok = w >= kFrameW && h >= kFrameH;
    if (ok)
        use(host.renderer());
    else
        error = "got a " + std::to_string(w) + " x " + std::to_string(h) + " frame, smaller than the location";
    // The layouts are gone; textures the director's scenes hold go while the context lives.
    engine::Director::destroyInstance();
    return ok;
}

double timedCheck(const char* title, const std::string& check,
                  const std::function<void(engine::sdl::GlRenderer&)>& use, std::vector<PackFinding>& findings) {
    // The clock also covers opening and closing the context.
    const auto start = std::chrono::steady_clock::now();
    std::string error;
    if (!withOffscreenRenderer(title, use, error)) {
        // Both messages of withOffscreenRenderer() start with a verb, to read on from the check's
        // name here.
        findings.push_back({PackFinding::Severity::Error, "", "", "the " + check + " " + error});
        return -1.0;
    }
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace location_drawing
