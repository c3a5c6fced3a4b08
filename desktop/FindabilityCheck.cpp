#include "FindabilityCheck.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "content/LocationDto.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"
#include "sdl/GlRenderer.h"
#include "sdl/SdlHost.h"

namespace {

// The location picture covers this frame; one pixel per layout unit.
constexpr int kFrameW = 1480;
constexpr int kFrameH = 688;
const engine::Color4F kTransparent{0.f, 0.f, 0.f, 0.f};
const engine::Color4F kOpaqueBlack{0.f, 0.f, 0.f, 1.f};

// A rectangle of frame pixels, top-left origin.
struct PixelBox {
    int x = 0, y = 0, w = 0, h = 0;
    bool empty() const { return w <= 0 || h <= 0; }
    // The same rectangle in layout units (y up), for the renderer's clip.
    engine::Rect design() const {
        return engine::Rect{static_cast<float>(x), static_cast<float>(kFrameH - y - h), static_cast<float>(w),
                            static_cast<float>(h)};
    }
};

// Whole pixels around a node's drawn rectangle, a pixel of margin for
// filtering, inside the frame.
PixelBox boxAround(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Rect r =
        node.getNodeToWorldTransform().applyToRect(engine::Rect{0.f, 0.f, s.width, s.height});
    const int x0 = std::max(0, static_cast<int>(std::floor(r.getMinX())) - 1);
    const int x1 = std::min(kFrameW, static_cast<int>(std::ceil(r.getMaxX())) + 1);
    const int top = std::max(0, static_cast<int>(std::floor(kFrameH - r.getMaxY())) - 1);
    const int bottom = std::min(kFrameH, static_cast<int>(std::ceil(kFrameH - r.getMinY())) + 1);
    return PixelBox{x0, top, x1 - x0, bottom - top};
}

class Checker {
  public:
    explicit Checker(engine::sdl::GlRenderer& renderer) : renderer_(renderer) {}

    void location(const LocationDto& loc, FindabilityCheck::Result& result) {
        engine::LayoutResult layout = engine::LayoutLoader::load(loc.getPathCsb());
        if (!layout) return;
        engine::Node& root = *layout.node;
        ++result.locations;

        std::vector<engine::Node*> buttons;
        for (const HoObjectDto& object : loc.getObjects()) {
            engine::Node* button = root.getChildByName(object.getName());
            buttons.push_back(button);
            if (button) button->setVisible(false);
        }
        // The scene without objects, drawn once and compared with every placement.
        draw(root, nullptr, kOpaqueBlack);
        scene_ = renderer_.readPixels(0, 0, kFrameW, kFrameH);

        const std::string file = "data/locations/" + loc.getId() + ".xml";
        for (size_t i = 0; i < buttons.size(); ++i) {
            engine::Node* button = buttons[i];
            if (!button) continue;
            const HoObjectDto& object = loc.getObjects()[i];
            const int used = std::min<int>(contract::location::kPlacementsUsed,
                                           static_cast<int>(object.getPositions().size()));
            for (int p = 0; p < used; ++p) {
                object.getDtoSpriteByPos(p).apply(*button);
                button->setVisible(true);
                placement(root, *button, file, object.getName() + " placement " + std::to_string(p + 1),
                          result);
                button->setVisible(false);
                ++result.placements;
            }
        }
    }

  private:
    // Draws `root` (or only `only`, in the tree of `root`): the whole
    // location, or only the part in `clip` as a frame of its own in the
    // surface's bottom-left corner, so that the renderer clears and fills
    // that part alone.
    void draw(engine::Node& root, const PixelBox* clip, const engine::Color4F& clear,
              engine::Node* only = nullptr) {
        engine::sdl::RenderView view;
        view.design = engine::Size{static_cast<float>(kFrameW), static_cast<float>(kFrameH)};
        view.framePixels = view.design;
        view.viewport = engine::Rect{0.f, 0.f, view.design.width, view.design.height};
        queue_.clear();
        if (clip) {
            view.framePixels = engine::Size{static_cast<float>(clip->w), static_cast<float>(clip->h)};
            view.viewport.origin =
                engine::Vec2{static_cast<float>(-clip->x), static_cast<float>(clip->y + clip->h - kFrameH)};
            queue_.pushClip(clip->design());
        }
        queue_.build(only ? *only : root);
        if (clip) queue_.popClip();
        renderer_.setView(view);
        renderer_.setClearColor(clear);
        renderer_.render(queue_);
    }

    void placement(engine::Node& root, engine::Node& button, const std::string& file,
                   const std::string& element, FindabilityCheck::Result& result) {
        const PixelBox box = boxAround(button);
        if (box.empty()) return;  // wholly outside the picture: the validator reports it

        draw(root, &box, kOpaqueBlack);
        const std::vector<uint8_t> shown = renderer_.readPixels(0, 0, box.w, box.h);

        // Alone, opaque and untinted: the area the object's picture covers here.
        const uint8_t opacity = button.getOpacity();
        const engine::Color3B colour = button.getColor();
        button.setOpacity(255);
        button.setColor(engine::Color3B{255, 255, 255});
        draw(root, &box, kTransparent, &button);
        const std::vector<uint8_t> alone = renderer_.readPixels(0, 0, box.w, box.h);
        button.setOpacity(opacity);
        button.setColor(colour);

        long area = 0, visible = 0;
        for (int y = 0; y < box.h; ++y) {
            const uint8_t* s =
                &scene_[(static_cast<size_t>(box.y + y) * kFrameW + static_cast<size_t>(box.x)) * 4u];
            const uint8_t* d = &shown[static_cast<size_t>(y) * static_cast<size_t>(box.w) * 4u];
            const uint8_t* a = &alone[static_cast<size_t>(y) * static_cast<size_t>(box.w) * 4u];
            for (int x = 0; x < box.w; ++x, s += 4, d += 4, a += 4) {
                if (a[3] >= FindabilityCheck::kAreaAlpha) ++area;
                const int step =
                    std::max({std::abs(s[0] - d[0]), std::abs(s[1] - d[1]), std::abs(s[2] - d[2])});
                if (step > FindabilityCheck::kColourStep) ++visible;
            }
        }
        if (area == 0) {
            result.findings.push_back({PackFinding::Severity::Error, file, element,
                                       "the object's picture covers no pixel of the location here"});
            return;
        }
        // Visible pixels of the object's soft edge may add a little beyond its area.
        const float share = std::min(1.f, static_cast<float>(visible) / static_cast<float>(area));
        if (share < FindabilityCheck::kMinVisibleShare)
            result.findings.push_back(
                {PackFinding::Severity::Error, file, element,
                 "only " + std::to_string(static_cast<int>(share * 100.f)) +
                     " % of the object can be seen (" + std::to_string(visible) + " of " +
                     std::to_string(area) + " pixels), at least " +
                     std::to_string(static_cast<int>(FindabilityCheck::kMinVisibleShare * 100.f + 0.5f)) +
                     " % must show"});
    }

    engine::sdl::GlRenderer& renderer_;
    engine::RenderQueue queue_;
    std::vector<uint8_t> scene_;
};

}  // namespace

FindabilityCheck::Result FindabilityCheck::check(engine::sdl::GlRenderer& renderer,
                                                 const std::vector<std::shared_ptr<LocationDto>>& locations) {
    const engine::sdl::RenderView savedView = renderer.getView();

    Result result;
    Checker checker(renderer);
    for (const auto& loc : locations)
        if (loc) checker.location(*loc, result);

    renderer.setView(savedView);
    renderer.setClearColor(kOpaqueBlack);
    return result;
}

void FindabilityCheck::checkPack(PackValidator::Report& report) {
    std::vector<std::shared_ptr<LocationDto>> locations;
    try {
        DataGame content;
        locations = content.getLocations();
    } catch (const std::exception&) {
        return;
    }

    const auto start = std::chrono::steady_clock::now();
    Result result;
    {
        engine::sdl::SdlHost::Config config;
        config.title = "Lumivale findability check";
        config.width = kFrameW;
        config.height = kFrameH;
        config.headless = true;
        engine::sdl::SdlHost host(config);
        std::string error;
        if (!host.open(&error)) {
            report.findings.push_back(
                {PackFinding::Severity::Error, "", "",
                 "the findability check needs an offscreen OpenGL ES 2 context: " + error});
            engine::Director::destroyInstance();
            return;
        }
        int w = 0, h = 0;
        host.drawableSize(w, h);
        if (w < kFrameW || h < kFrameH) {
            report.findings.push_back({PackFinding::Severity::Error, "", "",
                                       "the findability check got a " + std::to_string(w) + " x " +
                                           std::to_string(h) + " frame, smaller than the location"});
        } else {
            result = check(host.renderer(), locations);
        }
        // The layouts are gone; textures the director's scenes hold go while the context lives.
        engine::Director::destroyInstance();
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ENGINE_LOG_INFO("findability: %d placements in %d locations checked in %.0f ms", result.placements,
                    result.locations, ms);
    report.findings.insert(report.findings.end(), result.findings.begin(), result.findings.end());
}
