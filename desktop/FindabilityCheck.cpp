#include "FindabilityCheck.h"

#include <algorithm>
#include <cstdlib>
#include <chrono>
#include <exception>
#include <string>

#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "content/LocationDto.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "LocationDrawing.h"
#include "sdl/GlRenderer.h"

namespace {

using location_drawing::kFrameH;
using location_drawing::kFrameW;
using location_drawing::PixelBox;

class Checker {
  public:
    explicit Checker(engine::sdl::GlRenderer& renderer) : drawer_(renderer) {}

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
        scene_ = drawer_.frame(root);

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
    void placement(engine::Node& root, engine::Node& button, const std::string& file,
                   const std::string& element, FindabilityCheck::Result& result) {
        const PixelBox box = location_drawing::boxAround(button);
        if (box.empty()) return;  // wholly outside the picture: the validator reports it

        const std::vector<uint8_t> shown = drawer_.part(root, box);
        // Alone, opaque and untinted: the area the object's picture covers here.
        const std::vector<uint8_t> alone = drawer_.alone(button, box);

        // Only the object's own pixels count: what it draws around itself
        // (a contact shadow) shows that something is there, not what.
        long area = 0, visible = 0;
        for (int y = 0; y < box.h; ++y) {
            const uint8_t* s =
                &scene_[(static_cast<size_t>(box.y + y) * kFrameW + static_cast<size_t>(box.x)) * 4u];
            const uint8_t* d = &shown[box.at(0, y)];
            const uint8_t* a = &alone[box.at(0, y)];
            for (int x = 0; x < box.w; ++x, s += 4, d += 4, a += 4) {
                if (a[3] < FindabilityCheck::kAreaAlpha) continue;
                ++area;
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
        const float share = static_cast<float>(visible) / static_cast<float>(area);
        if (share < FindabilityCheck::kMinVisibleShare)
            result.findings.push_back(
                {PackFinding::Severity::Error, file, element,
                 "only " + std::to_string(static_cast<int>(share * 100.f)) +
                     " % of the object can be seen (" + std::to_string(visible) + " of " +
                     std::to_string(area) + " pixels), at least " +
                     std::to_string(static_cast<int>(FindabilityCheck::kMinVisibleShare * 100.f + 0.5f)) +
                     " % must show"});
    }

    location_drawing::Drawer drawer_;
    std::vector<uint8_t> scene_;
};

}  // namespace

FindabilityCheck::Result FindabilityCheck::check(engine::sdl::GlRenderer& renderer,
                                                 const std::vector<std::shared_ptr<LocationDto>>& locations) {
    Result result;
    Checker checker(renderer);
    for (const auto& loc : locations)
        if (loc) checker.location(*loc, result);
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
    std::string error;
    if (!location_drawing::withOffscreenRenderer(
            "Lumivale findability check",
            [&](engine::sdl::GlRenderer& renderer) { result = check(renderer, locations); }, error)) {
        report.findings.push_back({PackFinding::Severity::Error, "", "", "the findability check " + error});
        return;
    }
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    ENGINE_LOG_INFO("findability: %d placements in %d locations checked in %.0f ms", result.placements,
                    result.locations, ms);
    report.findings.insert(report.findings.end(), result.findings.begin(), result.findings.end());
}
