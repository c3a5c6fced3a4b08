#include "FindabilityCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <string>

#include "core/PanReach.h"
#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "content/LocationDto.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/RenderQueue.h"
#include "engine/scene/Node.h"
#include "LocationDrawing.h"
#include "sdl/GlRenderer.h"

namespace {

using location_drawing::boxAround;
using location_drawing::kFrameH;
using location_drawing::kFrameW;
using location_drawing::PixelBox;
// Zero alpha lets a readback tell drawn pixels from the cleared ground; over an opaque clear every
// pixel would seem covered.
const engine::Color4F kTransparent{0.f, 0.f, 0.f, 0.f};
const engine::Color4F kOpaqueBlack{0.f, 0.f, 0.f, 1.f};

std::string shapeName(const facts::ScreenShape& shape) {
    return std::string(shape.name) + " (" + std::to_string(shape.width) + " x " + std::to_string(shape.height) + ")";
}

class Checker {
  public:
    explicit Checker(engine::sdl::GlRenderer& renderer) : renderer_(renderer) {
        // The game's controls over the frame, drawn over the picture as the
        // game draws them: what they cover of an object cannot be seen.
        engine::LayoutResult frame = engine::LayoutLoader::load(contract::layout::kGameFrame);
        engine::LayoutResult ui = engine::LayoutLoader::load(contract::layout::kGameInterface);
        stage_ = engine::Node::create();
        if (frame) {
            frame_ = frame.node;
            stage_->addChild(frame_);
        }
        if (ui) {
            stage_->addChild(ui.node, 1);
            ui.node->setPosition({ui.node->getPositionX(), -facts::kObjectPanelHeight});
            if (engine::Node* panel = ui.node->getChildByName(contract::game_interface::kLayerGame))
                panel->setVisible(false);
        }
        controls_ = reach::controlsOverGameFrame();
    }

    void location(const LocationDto& loc, FindabilityCheck::Result& result) {
        engine::LayoutResult layout = engine::LayoutLoader::load(loc.getPathCsb());
        if (!layout) return;
        engine::Node& root = *layout.node;
        ++result.locations;
        // Where the pan-and-zoom layer holds it: in the frame, under its border.
        if (frame_) frame_->addChild(layout.node, 0);
        else stage_->addChild(layout.node, 0);

        std::vector<engine::Node*> buttons;
        for (const HoObjectDto& object : loc.getObjects()) {
            engine::Node* button = root.getChildByName(object.getName());
            buttons.push_back(button);
            if (button) button->setVisible(false);
        }

        const std::string file = "data/locations/" + loc.getId() + ".xml";
        for (size_t i = 0; i < buttons.size(); ++i) {
            engine::Node* button = buttons[i];
            if (!button) continue;
            const HoObjectDto& object = loc.getObjects()[i];
            const int used = std::min<int>(contract::location::kPlacementsUsed,
                                           static_cast<int>(object.getPositions().size()));
            for (int p = 0; p < used; ++p) {
                object.getDtoSpriteByPos(p).apply(*button);
                placement(root, *button, file, object.getName() + " placement " + std::to_string(p + 1), result);
                ++result.placements;
            }
        }
        layout.node->removeFromParent();
    }

  private:
    // Draws the stage (or only `only`, in its tree): only the part in
    // `clip`, as a frame of its own in the surface's bottom-left corner, so
    // that the renderer clears and fills that part alone.
    void draw(const PixelBox& clip, const engine::Color4F& clear, engine::Node* only = nullptr) {
        engine::sdl::RenderView view;
        view.design = engine::Size{static_cast<float>(kFrameW), static_cast<float>(kFrameH)};
        view.framePixels = engine::Size{static_cast<float>(clip.w), static_cast<float>(clip.h)};
        view.viewport = engine::Rect{static_cast<float>(-clip.x), static_cast<float>(clip.y + clip.h - kFrameH),
                                     view.design.width, view.design.height};
        queue_.clear();
        queue_.pushClip(clip.design());
        queue_.build(only ? *only : *stage_);
        queue_.popClip();
        renderer_.setView(view);
        renderer_.setClearColor(clear);
        renderer_.render(queue_);
    }

    struct Seen {
        long visible = 0, area = 0;
    };

    // What of the object shows with the picture standing at `position` and
    // the screen showing `shown` of the frame.
    Seen seen(engine::Node& root, engine::Node& button, const engine::Vec2& position, const engine::Rect& shown) {
        root.setPosition(position);
        PixelBox box = boxAround(button);
        const int left = std::max(box.x, static_cast<int>(std::floor(shown.getMinX())));
        const int right = std::min(box.x + box.w, static_cast<int>(std::ceil(shown.getMaxX())));
        // The object's own area is measured over its whole box, what shows of
        // it on the part of the box the screen shows.
        const PixelBox whole = box;
        box.x = left;
        box.w = right - left;
        Seen out;
        if (whole.empty()) return out;

        // Alone, opaque and untinted: the area the object's picture covers.
        const uint8_t opacity = button.getOpacity();
        const engine::Color3B colour = button.getColor();
        button.setVisible(true);
        button.setOpacity(255);
        button.setColor(engine::Color3B{255, 255, 255});
        // Without its children: what an object draws around itself (a
        // contact shadow) shows that something is there, not what.
        std::vector<engine::Node*> hidden;
        for (const auto& child : button.getChildren())
            if (child->isVisible()) {
                child->setVisible(false);
                hidden.push_back(child.get());
            }
        draw(whole, kTransparent, &button);
        const std::vector<uint8_t> alone = renderer_.readPixels(0, 0, whole.w, whole.h);
        for (engine::Node* child : hidden) child->setVisible(true);
        button.setOpacity(opacity);
        button.setColor(colour);
        for (size_t i = 3; i < alone.size(); i += 4)
            if (alone[i] >= FindabilityCheck::kAreaAlpha) ++out.area;
        if (box.empty()) {
            button.setVisible(false);
            return out;
        }

        draw(box, kOpaqueBlack);
        const std::vector<uint8_t> shownPixels = renderer_.readPixels(0, 0, box.w, box.h);
        button.setVisible(false);
        draw(box, kOpaqueBlack);
        const std::vector<uint8_t> scene = renderer_.readPixels(0, 0, box.w, box.h);
        // Only the object's own pixels count (the box is the whole one cut to
        // the part the screen shows, across only).
        for (int y = 0; y < box.h; ++y)
            for (int x = 0; x < box.w; ++x) {
                const size_t i = box.at(x, y);
                if (alone[whole.at(x + box.x - whole.x, y) + 3] < FindabilityCheck::kAreaAlpha) continue;
                const int step =
                    std::max({std::abs(scene[i] - shownPixels[i]), std::abs(scene[i + 1] - shownPixels[i + 1]),
                              std::abs(scene[i + 2] - shownPixels[i + 2])});
                if (step > FindabilityCheck::kColourStep) ++out.visible;
            }
        return out;
    }

    // At each screen shape, where the game brings the object into view at
    // the smallest zoom (a placement that no pan shows is the validator's
    // to report), under the game's controls.
    void placement(engine::Node& root, engine::Node& button, const std::string& file, const std::string& element,
                   FindabilityCheck::Result& result) {
        const engine::Rect target = button.getBoundingBox();
        if (target.getMaxX() <= 0.f || target.getMinX() >= kFrameW || target.getMaxY() <= 0.f ||
            target.getMinY() >= kFrameH)
            return;  // wholly outside the picture: the validator reports it
        std::string failing;
        float worst = 1.f;
        Seen worstSeen;
        bool covers = false;
        for (const facts::ScreenShape& shape : facts::kScreenShapes) {
            const reach::View view = reach::gameView(shape, controls_);
            const reach::Showing at = reach::showingAtSmallestZoom(view, target);
            if (!at.inView) continue;
            const Seen s = seen(root, button, at.position, view.shownArea());
            root.setPosition(engine::Vec2::ZERO);
            if (s.area == 0) continue;
            covers = true;
            const float share = static_cast<float>(s.visible) / static_cast<float>(s.area);
            if (share >= FindabilityCheck::kMinVisibleShare) continue;
            failing += (failing.empty() ? "" : ", ") + shapeName(shape);
            if (share <= worst) {
                worst = share;
                worstSeen = s;
            }
        }
        if (!covers) {
            result.findings.push_back({PackFinding::Severity::Error, file, element,
                                       "the object's picture covers no pixel of the location here"});
            return;
        }
        if (failing.empty()) return;
        result.findings.push_back(
            {PackFinding::Severity::Error, file, element,
             "only " + std::to_string(static_cast<int>(worst * 100.f)) + " % of the object can be seen (" +
                 std::to_string(worstSeen.visible) + " of " + std::to_string(worstSeen.area) + " pixels) at " +
                 failing + "; at least " +
                 std::to_string(static_cast<int>(FindabilityCheck::kMinVisibleShare * 100.f + 0.5f)) +
                 " % must show"});
    }

    engine::sdl::GlRenderer& renderer_;
    engine::RenderQueue queue_;
    std::shared_ptr<engine::Node> stage_;
    std::shared_ptr<engine::Node> frame_;
    std::vector<engine::Rect> controls_;
};

}  // namespace

FindabilityCheck::Result FindabilityCheck::check(engine::sdl::GlRenderer& renderer,
                                                 const std::vector<std::shared_ptr<LocationDto>>& locations) {
    // Kept because every draw sets a view of its own, often just the size of one object.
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

    Result result;
    const double ms = location_drawing::timedCheck(
        "Lumivale findability check", "findability check",
        [&](engine::sdl::GlRenderer& renderer) { result = check(renderer, locations); }, report.findings);
    if (ms < 0) return;
    ENGINE_LOG_INFO("findability: %d placements in %d locations checked in %.0f ms", result.placements,
                    result.locations, ms);
    report.findings.insert(report.findings.end(), result.findings.begin(), result.findings.end());
}
