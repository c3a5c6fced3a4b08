/*
 * Compares the node tree of a location's layout with the location's data and gathers what does not
 * fit in findings_. check() goes through the picture, then the objects, then the remaining
 * children as scenery. An object's placements are tested for size, then for lying inside the
 * picture, and last for being reachable on the listed screen shapes; each test needs the result of
 * the one before or is skipped without it. The controls that may cover an object are read once and
 * shared by all later placements.
 */
#include "pack/LocationLayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "content/LocationDto.h"
#include "core/GameFacts.h"
#include "core/LayoutContract.h"
#include "core/PanReach.h"
#include "content/SpriteDto.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {
using Severity = PackFinding::Severity;
// Width and height of the game frame the location picture must cover.
constexpr float kFrameWidth = facts::kLocationFrameWidth;
constexpr float kFrameHeight = facts::kLocationFrameHeight;
}  // namespace

void LocationLayoutCheck::add(Severity s, const std::string& file, std::string element, std::string message) {
    findings_.push_back({s, file, std::move(element), std::move(message)});
}

void LocationLayoutCheck::check(const LocationDto& loc, const std::string& file, const engine::Node& root) {
    auto* picture = root.tryFindAs<const engine::Sprite>(contract::location::kPicture);
    // Stays empty when the picture is missing. The objects are then still checked for buttons and
    // size, but not for position or reach, which have nothing to be measured against.
    std::optional<engine::Rect> area;
    if (!picture) {
        add(Severity::Error, file, contract::location::kPicture,
            "the location picture (a sprite) is missing");
    } else {
        area = picture->getBoundingBox();
        // Allows half a unit for rounding: a picture 0.4 short of the frame passes, one 0.6 short
        // gets the warning.
        if (area->size.width + 0.5f < kFrameWidth || area->size.height + 0.5f < kFrameHeight)
            add(Severity::Warning, file, contract::location::kPicture,
                "the picture does not cover the " + std::to_string(static_cast<int>(kFrameWidth)) + " x " +
                    std::to_string(static_cast<int>(kFrameHeight)) + " frame");
    }
    for (const HoObjectDto& object : loc.getObjects()) {
        // Object names are matched whole, as the game scene does.
        const engine::Node* node = root.getChildByName(object.getName());
        // dynamic_cast of a null pointer gives null, so this one test covers both a missing node
        // and a node of another type; the message then uses node to tell them apart.
        auto* button = dynamic_cast<const engine::ui::Button*>(node);
        if (!button) {
            add(Severity::Error, file, object.getName(),
                node ? "is not a button: the object cannot be tapped" : "no button for this object");
            continue;
        }
        if (!button->isTouchEnabled() || !button->isEnabled())
            add(Severity::Error, file, object.getName(), "the object's button takes no touches");
        // Placements beyond the number the contract names are not checked, and an object with
        // fewer is checked only as far as it has them.
        const int placements = std::min<int>(contract::location::kPlacementsUsed,
                                             static_cast<int>(object.getPositions().size()));
        for (int i = 0; i < placements; ++i)
            checkPlacement(loc, *button, object.getDtoSpriteByPos(i), i, area);
    }
    // The object names are collected first so that whatever else lies directly under the root
    // counts as scenery. The children of an object's own button are not walked.
    std::set<std::string> objects;
    for (const HoObjectDto& object : loc.getObjects()) objects.insert(object.getName());
    for (const auto& child : root.getChildren())
        if (!objects.count(child->getName())) checkSceneryTakesNoTouches(file, *child, child->getName());
}

// Scenery (clutter, the foreground) is looked at, not tapped: a widget
// taking touches above an object swallows the taps meant for it, and
// anywhere else it swallows the misses the pan-and-zoom layer counts.
void LocationLayoutCheck::checkSceneryTakesNoTouches(const std::string& file, const engine::Node& node,
                                                     const std::string& path) {
    auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
    if (widget && widget->isTouchEnabled())
        add(Severity::Error, file, path,
            "scenery that takes touches: taps meant for the objects or the picture are lost");
    // Descends whether or not this node was reported, so a touchable widget inside a plain
    // container is found as well. The path grows with each level: a node "b" inside "a" is
    // reported as "a.b".
    for (const auto& child : node.getChildren())
        checkSceneryTakesNoTouches(file, *child, path + "." + child->getName());
}

void LocationLayoutCheck::checkPlacement(const LocationDto& loc, const engine::ui::Button& button,
                                         const SpriteDto& at, int index,
                                         const std::optional<engine::Rect>& area) {
    const std::string file = facts::file::kLocationDir + loc.getId() + facts::file::kLocationSuffix;
    const std::string element = button.getName() + " placement " + std::to_string(index + 1);
    const engine::Size size = button.getContentSize();
    // A mirrored object has a negative scale, and its size must still come out positive: a width
    // of 100 at scale -0.5 measures 50.
    const float w = size.width * std::fabs(at.getScaleX());
    const float h = size.height * std::fabs(at.getScaleY());
    const float minSide = contract::location::kMinObjectSide;
    if (w < minSide || h < minSide)
        add(Severity::Error, file, element,
            "measures " + std::to_string(static_cast<int>(w)) + " x " + std::to_string(static_cast<int>(h)) +
                " design units, less than " + std::to_string(static_cast<int>(minSide)) + " x " +
                std::to_string(static_cast<int>(minSide)));
    if (!area) return;
    const engine::Vec2 anchor = button.getAnchorPoint();
    // The position is that of the anchor point, so the corner lies the anchor's share of the size
    // before it. With x 200, width 100 and anchor 0.5, the object runs from 150 to 250.
    const float left = at.getX() - anchor.x * w, bottom = at.getY() - anchor.y * h;
    const engine::Rect& a = *area;
    constexpr float kSlack = 0.5f;
    if (left < a.origin.x - kSlack || bottom < a.origin.y - kSlack ||
        left + w > a.origin.x + a.size.width + kSlack || bottom + h > a.origin.y + a.size.height + kSlack) {
        add(Severity::Error, file, element, "lies outside the location picture");
        // One error is enough here; the reach test is left out for a placement that is already
        // outside the picture.
        return;
    }
    checkReach(button, at, file, element);
}

// At every screen shape, at the smallest zoom, the game can bring the
// placement wholly onto the screen clear of the controls (where its compass
// and find-next bring it): a player can see and tap it there.
void LocationLayoutCheck::checkReach(const engine::ui::Button& button, const SpriteDto& at,
                                     const std::string& file, const std::string& element) {
    // Read at the first placement that gets this far, then kept for the other objects and for
    // later calls on the same checker. The flag is separate from the data, so an empty result
    // would not be read again.
    if (!controlsRead_) {
        controls_ = reach::controlsOverGameFrame();
        controlsRead_ = true;
    }
    // The button placed as the game places it, measured in the picture's units.
    auto probe = engine::Node::create();
    // Size and anchor are copied from the button because the placement does not supply them to the
    // probe here; without them its box would not match the object's.
    probe->setContentSize(button.getContentSize());
    probe->setAnchorPoint(button.getAnchorPoint());
    at.apply(*probe);
    const engine::Rect target = probe->getBoundingBox();
    // Every shape is tested even after one has failed, so a placement can produce several
    // findings, one for each screen that cannot show it.
    for (const facts::ScreenShape& shape : facts::kScreenShapes) {
        const reach::Showing s = reach::showingAtSmallestZoom(reach::gameView(shape, controls_), target);
        const std::string screen = std::string("at ") + shape.name + " (" + std::to_string(shape.width) + " x " +
                                   std::to_string(shape.height) + ")";
        // The covered share is looked at only when the whole box can be brought into view, so a
        // shape yields at most one of the two errors.
        if (!s.inView) {
            add(Severity::Error, file, element, screen + " no pan at the smallest zoom brings it wholly onto the screen");
        } else if (s.covered > 0.f) {
            // Rounds to the nearest percent, so 0.126 becomes 13 %. A share under half a percent
            // would round to 0 % and contradict the error, hence the separate wording.
            const std::string share = s.covered < 0.005f ? "less than 1 %"
                                                         : std::to_string(static_cast<int>(s.covered * 100.f + 0.5f)) + " %";
            add(Severity::Error, file, element,
                screen + " no pan at the smallest zoom shows it clear of the controls: " + share +
                    " of its box stays under them");
        }
    }
}
