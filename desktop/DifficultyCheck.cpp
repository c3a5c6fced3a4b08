/*
 * Judges how hard the hidden objects of each location are to spot by drawing the location with and
 * without them and measuring the pixels that differ. checkPack drives it: it reads the locations
 * and the menu order, has check measure them while a renderer exists, prints a table per location
 * and adds what targets finds to the report. Inside check one Measurer loads each layout, hides
 * the objects, and measures first the clutter and then the placements against the same bare scene.
 * Likeness and grades come last, because they need the rows of the whole location.
 */
#include "DifficultyCheck.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>

#include "LocationDrawing.h"
#include "content/LocationDto.h"
#include "content/MenuItemDto.h"
#include "core/GameFacts.h"
#include "core/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "pack/DataGame.h"
#include "sdl/GlRenderer.h"

namespace {

using location_drawing::Drawer;
using location_drawing::kFrameH;
using location_drawing::kFrameW;
using location_drawing::PixelBox;

std::string locationFile(const std::string& id) {
    return facts::file::kLocationDir + id + facts::file::kLocationSuffix;
}

// Long side of a node's drawn rectangle, in frame pixels.
double drawnLongSide(const engine::Node& node) {
    // The size is taken after the world transform, so scale counts: content of 100 x 40 drawn at
    // half scale gives 50.
    const engine::Size s = node.getContentSize();
    const engine::Rect r = node.getNodeToWorldTransform().applyToRect(engine::Rect{0.f, 0.f, s.width, s.height});
    return std::max(r.size.width, r.size.height);
}

// Sprites of the scenery small enough to be things: not the picture nor the
// foreground (each as large as the frame), not inside an object's button.
void collectClutter(engine::Node& node, const std::vector<engine::Node*>& objects,
                    std::vector<engine::Sprite*>& out) {
    for (const auto& child : node.getChildren()) {
        // Skips the button together with everything under it, so the parts of an object never
        // count as clutter.
        if (std::find(objects.begin(), objects.end(), child.get()) != objects.end()) continue;
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get())) {
            const engine::Size s = sprite->getContentSize();
            const engine::Rect r =
                sprite->getNodeToWorldTransform().applyToRect(engine::Rect{0.f, 0.f, s.width, s.height});
            // Both sides must stay under half the frame; a thin strip running across the whole
            // width is therefore left out.
            if (sprite->isVisible() && r.size.width < kFrameW / 2.f && r.size.height < kFrameH / 2.f)
                out.push_back(sprite);
        }
        // Also reached for a sprite that was just turned down, so small things attached to a large
        // picture are still found.
        collectClutter(*child, objects, out);
    }
}

// Measures one location at a time by switching the visibility of nodes in the loaded layout. Each
// step has to leave the tree as it found it, with objects hidden and clutter shown, since later
// drawings reuse it.
class Measurer {
  public:
    explicit Measurer(engine::sdl::GlRenderer& renderer) : drawer_(renderer) {}

    std::optional<DifficultyCheck::Table> location(const LocationDto& loc) {
        engine::LayoutResult layout = engine::LayoutLoader::load(loc.getPathCsb());
        if (!layout) return std::nullopt;
        engine::Node& root = *layout.node;
        DifficultyCheck::Table table;
        table.id = loc.getId();

        // Keeps a null for an object without a node, so that index i here stays index i of
        // loc.getObjects(). The raw pointers hold only while `layout` lives.
        std::vector<engine::Node*> buttons;
        for (const HoObjectDto& object : loc.getObjects()) {
            engine::Node* button = root.getChildByName(object.getName());
            buttons.push_back(button);
            if (button) button->setVisible(false);
        }
        std::vector<engine::Node*> present;
        for (engine::Node* b : buttons)
            if (b) present.push_back(b);
        std::vector<engine::Sprite*> clutter;
        collectClutter(root, present, clutter);

        // Drawn once, with all the objects hidden. It is the "shown" picture for clutter and the
        // "without" picture for placements, so each item needs only its missing half drawn.
        const std::vector<uint8_t> scene = drawer_.frame(root);

        for (engine::Sprite* item : clutter) {
            const PixelBox box =
                location_drawing::boxAround(*item, difficulty::ringMargin(drawnLongSide(*item)));
            if (box.empty()) continue;
            const std::vector<uint8_t> shown = location_drawing::crop(scene, box);
            item->setVisible(false);
            const std::vector<uint8_t> without = drawer_.part(root, box);
            // Shown again before the next item is measured, whose own pictures must contain this
            // one. Only visible sprites were collected, so true restores the former state.
            item->setVisible(true);
            const std::vector<uint8_t> alone = drawer_.alone(*item, box);
            table.clutter.push_back({item->getName(), measure(box, shown, without, alone, *item)});
        }

        // Which object each placement row belongs to, so an object is no look-alike of itself.
        std::vector<size_t> owner;
        for (size_t i = 0; i < buttons.size(); ++i) {
            engine::Node* button = buttons[i];
            if (!button) continue;
            const HoObjectDto& object = loc.getObjects()[i];
            // An object with fewer positions than the contract uses gives only as many rows as it
            // has, and one with none gives no row.
            const int used = std::min<int>(contract::location::kPlacementsUsed,
                                           static_cast<int>(object.getPositions().size()));
            for (int p = 0; p < used; ++p) {
                // Moves the one button from position to position. The bare scene stays valid, as
                // the button was hidden when it was drawn.
                object.getDtoSpriteByPos(p).apply(*button);
                button->setVisible(true);
                const PixelBox box =
                    location_drawing::boxAround(*button, difficulty::ringMargin(drawnLongSide(*button)));
                // A placement with an empty box gets no row, but the numbers are not closed up: if
                // the second of three drops out, the rows end in 1 and 3. `owner` grows only
                // together with a row, which keeps the two lists parallel.
                if (!box.empty()) {
                    const std::vector<uint8_t> without = location_drawing::crop(scene, box);
                    const std::vector<uint8_t> shown = drawer_.part(root, box);
                    const std::vector<uint8_t> alone = drawer_.alone(*button, box);
                    table.placements.push_back({object.getName() + " " + std::to_string(p + 1),
                                                measure(box, shown, without, alone, *button)});
                    owner.push_back(i);
                }
                button->setVisible(false);
            }
        }

        // A second pass, because a placement is compared with rows measured after it too. With
        // three objects of two placements each, a row is held against the clutter and the four
        // rows of the other two objects.
        for (size_t k = 0; k < table.placements.size(); ++k) {
            difficulty::Measures& m = table.placements[k].measures;
            m.alike = 0;
            for (const auto& c : table.clutter) m.alike += difficulty::looksAlike(m, c.measures) ? 1 : 0;
            for (size_t j = 0; j < table.placements.size(); ++j)
                if (owner[j] != owner[k]) m.alike += difficulty::looksAlike(m, table.placements[j].measures) ? 1 : 0;
            difficulty::grade(m);
        }
        // Copied only now, so that the measures carry their final likeness count and grade.
        std::vector<difficulty::Measures> placements, items;
        for (const auto& r : table.placements) placements.push_back(r.measures);
        for (const auto& r : table.clutter) items.push_back(r.measures);
        table.shares = difficulty::sharesOf(placements);
        table.popoutParts = difficulty::popoutParts(placements, items);
        table.popout = difficulty::popout(placements, items);
        return table;
    }

  private:
    difficulty::Measures measure(const PixelBox& box, const std::vector<uint8_t>& shown,
                                 const std::vector<uint8_t>& without, const std::vector<uint8_t>& alone,
                                 const engine::Node& node) {
        // The pictures are borrowed from the caller's vectors, which must outlive the call. All
        // three have to be cut to the same box.
        difficulty::Pictures p;
        p.w = box.w;
        p.h = box.h;
        p.x = box.x;
        p.y = box.y;
        p.shown = shown.data();
        p.without = without.data();
        p.alone = alone.data();
        return difficulty::measure(p, difficulty::ringWidth(drawnLongSide(node)), colour_);
    }

    Drawer drawer_;
    difficulty::Colour colour_;
};

std::string fixed(double v, int places) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", places, v);
    return buf;
}

}  // namespace

DifficultyCheck::Result DifficultyCheck::check(engine::sdl::GlRenderer& renderer,
                                               const std::vector<std::shared_ptr<LocationDto>>& locations,
                                               const std::vector<std::string>& menuOrder) {
    // Menu order first, then the locations the menu does not name, in their given order: menu b, a
    // with locations a, b, c gives b, a, c. Nulls are dropped, and an id listed twice in the menu
    // adds its location once.
    std::vector<std::shared_ptr<LocationDto>> ordered;
    for (const std::string& id : menuOrder)
        for (const auto& loc : locations)
            if (loc && loc->getId() == id && std::find(ordered.begin(), ordered.end(), loc) == ordered.end())
                ordered.push_back(loc);
    for (const auto& loc : locations)
        if (loc && std::find(ordered.begin(), ordered.end(), loc) == ordered.end()) ordered.push_back(loc);

    Result result;
    Measurer measurer(renderer);
    for (const auto& loc : ordered) {
        std::optional<Table> table = measurer.location(*loc);
        // A location whose layout does not load gets no table and adds nothing to the totals.
        if (!table) continue;
        result.placements += static_cast<int>(table->placements.size());
        result.clutter += static_cast<int>(table->clutter.size());
        // Moved last, as the totals above still read the table.
        result.tables.push_back(std::move(*table));
    }
    return result;
}

std::vector<PackFinding> DifficultyCheck::targets(const std::vector<Table>& tables) {
    std::vector<difficulty::LocationSummary> summaries;
    for (const Table& t : tables) summaries.push_back({t.id, t.shares, t.popout});
    std::vector<PackFinding> findings;
    // Each missed target becomes an error filed under the location's own layout path.
    for (const difficulty::Miss& miss : difficulty::missedTargets(summaries))
        findings.push_back({PackFinding::Severity::Error, locationFile(miss.location), "difficulty", miss.message});
    return findings;
}

void DifficultyCheck::print(std::FILE* out, const Table& t) {
    std::fprintf(out, "difficulty: %s (%zu placements, %zu items of clutter)\n", t.id.c_str(), t.placements.size(),
                 t.clutter.size());
    std::fprintf(out, "  %-26s %8s %5s %9s %6s %6s %6s  %s\n", "placement", "visible", "size", "contrast", "edges",
                 "alike", "score", "grade");
    for (const Row& r : t.placements) {
        const difficulty::Measures& m = r.measures;
        std::fprintf(out, "  %-26s %6d %% %5d %9.1f %4d %% %6d %6.2f  %s\n", r.name.c_str(),
                     static_cast<int>(std::lround(m.visible * 100)), m.longSide, m.contrast,
                     static_cast<int>(std::lround(m.edges * 100)), m.alike, m.score, difficulty::gradeName(m.grade));
    }
    const difficulty::Shares& s = t.shares;
    // Each share is rounded by itself, so the three need not add up to 100: three equal grades
    // print as 33, 33 and 33.
    auto pc = [&](difficulty::Grade g) { return static_cast<int>(std::lround(s.share(g) * 100)); };
    std::fprintf(out, "  grades: easy %d (%d %%), medium %d (%d %%), hard %d (%d %%)\n", s.easy,
                 pc(difficulty::Grade::Easy), s.medium, pc(difficulty::Grade::Medium), s.hard,
                 pc(difficulty::Grade::Hard));
    std::fprintf(out, "  contrast: median %.1f of the placements, %.1f of the %d items of clutter of their size\n",
                 t.popoutParts.objects, t.popoutParts.clutter, t.popoutParts.compared);
    // Not indented, as a name=value line, with "none" when the location has no popout figure.
    std::fprintf(out, "popout=%s:%s\n", t.id.c_str(), t.popout ? fixed(*t.popout, 2).c_str() : "none");
}

void DifficultyCheck::checkPack(PackValidator::Report& report, std::FILE* out) {
    std::vector<std::shared_ptr<LocationDto>> locations;
    std::vector<std::string> order;
    try {
        DataGame content;
        locations = content.getLocations();
        std::vector<std::shared_ptr<MenuItemDto>> items = content.getMenuItems();
        std::stable_sort(items.begin(), items.end(), [](const auto& a, const auto& b) {
            return a && b && a->getNumber() < b->getNumber();
        });
        for (const auto& item : items)
            if (item) order.push_back(item->getId());
    } catch (const std::exception&) {
        return;
    }

    // Lives outside the callback, so the tables can be printed after the drawing is over; they
    // hold names and numbers, no nodes.
    Result result;
    const double ms = location_drawing::timedCheck(
        "Lumivale difficulty check", "difficulty check",
        [&](engine::sdl::GlRenderer& renderer) { result = check(renderer, locations, order); }, report.findings);
    // A negative time means there is no measurement to print or to hold against the targets.
    if (ms < 0) return;
    ENGINE_LOG_INFO("difficulty: %d placements and %d items of clutter in %zu locations measured in %.0f ms",
                    result.placements, result.clutter, result.tables.size(), ms);
    for (const Table& t : result.tables) print(out, t);
    const std::vector<PackFinding> missed = targets(result.tables);
    report.findings.insert(report.findings.end(), missed.begin(), missed.end());
}
