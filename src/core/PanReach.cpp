/*
 * Works out where a zoomable layer may stand and which position best shows a target on it, clear
 * of the controls drawn over the view. positions() turns bounds, view and scale into a range,
 * bound() holds a point to it, and positionShowing() searches for the position that leaves the
 * target least covered. The remaining functions gather the input: the part of the frame the screen
 * shows and the rectangles of the controls, converted from world space to the frame's space so
 * that they can be compared.
 */
#include "core/PanReach.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/DesignSettings.h"
#include "core/LayoutContract.h"
#include "engine/director/Director.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"

namespace reach {

namespace {

constexpr float kUnbounded = std::numeric_limits<float>::max();

// Length that two intervals share, zero when they are apart or only touch: 0 to 10 and 6 to 20
// share 4.
float overlap(float a0, float a1, float b0, float b1) { return std::max(0.f, std::min(a1, b1) - std::max(a0, b0)); }

// The target at `scale` with the layer at `p`, in the parent's space.
engine::Rect placed(const engine::Rect& target, float scale, const engine::Vec2& p) {
    return engine::Rect{p.x + target.origin.x * scale, p.y + target.origin.y * scale, target.size.width * scale,
                        target.size.height * scale};
}

bool within(const engine::Rect& inner, const engine::Rect& outer) {
    constexpr float kSlack = 0.01f;
    return inner.getMinX() >= outer.getMinX() - kSlack && inner.getMaxX() <= outer.getMaxX() + kSlack &&
           inner.getMinY() >= outer.getMinY() - kSlack && inner.getMaxY() <= outer.getMaxY() + kSlack;
}

// The box around what `node` and its shown children draw, in world space;
// false when they draw nothing.
bool drawnBox(const engine::Node& node, engine::Rect& box) {
    // A hidden node ends the walk, so its children do not count either. The visibility of its
    // parents is not looked at.
    if (!node.isVisible()) return false;
    bool any = false;
    const engine::Size size = node.getContentSize();
    if (size.width > 0.f && size.height > 0.f) {
        box = node.getWorldBoundingBox();
        any = true;
    }
    for (const auto& child : node.getChildren()) {
        engine::Rect b;
        if (!drawnBox(*child, b)) continue;
        if (!any) {
            box = b;
            any = true;
            continue;
        }
        const float x0 = std::min(box.getMinX(), b.getMinX()), y0 = std::min(box.getMinY(), b.getMinY());
        const float x1 = std::max(box.getMaxX(), b.getMaxX()), y1 = std::max(box.getMaxY(), b.getMaxY());
        box = engine::Rect{x0, y0, x1 - x0, y1 - y0};
    }
    return any;
}

// Converts two opposite corners and sorts them, so a mirrored axis still gives a positive size.
// This holds while the space is not rotated against the world.
engine::Rect inSpaceOf(const engine::Node& space, const engine::Rect& world) {
    const engine::Vec2 a = space.convertToNodeSpace(world.origin);
    const engine::Vec2 b = space.convertToNodeSpace(world.origin + engine::Vec2{world.size.width, world.size.height});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

}  // namespace

engine::Rect View::shownArea() const {
    // An empty shown rectangle stands for no cropping, so the whole area is used.
    if (shown.size.width > 0.f && shown.size.height > 0.f) return shown;
    return engine::Rect{engine::Vec2::ZERO, area};
}

Range positions(const engine::Rect& bounds, const View& view, float scale) {
    if (bounds == engine::Rect::ZERO) return Range{-kUnbounded, kUnbounded, -kUnbounded, kUnbounded};
    const float s = scale;
    const float w = view.area.width, h = view.area.height;
    // The bounds' own limits: x >= (minX + w / s) s, x + w <= (maxX + w / s) s.
    Range r{bounds.getMinX() * s + w, bounds.getMaxX() * s, bounds.getMinY() * s + h, bounds.getMaxY() * s};
    const engine::Rect shown = view.shownArea();
    // Strips the screen cuts off widen the range, so that the layer's edges can be pulled into
    // sight. With width 1000, bounds from -1000 to 0 and scale 1, x is fixed at 0; with 80 hidden
    // on the left it may reach 80.
    const float hiddenLeft = std::max(0.f, shown.getMinX()), hiddenRight = std::max(0.f, w - shown.getMaxX());
    const float hiddenBottom = std::max(0.f, shown.getMinY()), hiddenTop = std::max(0.f, h - shown.getMaxY());
    r.minX -= hiddenRight;
    r.maxX += hiddenLeft;
    r.minY -= hiddenTop;
    r.maxY += hiddenBottom;
    return r;
}

// If the scaled bounds are smaller than the view, the range is inverted and the last test wins:
// maxX across, minY upwards. std::clamp would be undefined for such limits.
engine::Vec2 bound(engine::Vec2 p, const Range& range) {
    if (p.x < range.minX) p.x = range.minX;
    if (p.x > range.maxX) p.x = range.maxX;
    if (p.y > range.maxY) p.y = range.maxY;
    if (p.y < range.minY) p.y = range.minY;
    return p;
}

// Overlaps are summed, so area under two controls counts twice, and the cap holds the share to 1.
// A 10 by 10 target under a 4 by 5 corner of a control gives 0.2.
float coveredShare(const engine::Rect& target, const std::vector<engine::Rect>& covered) {
    const float area = target.size.width * target.size.height;
    if (area <= 0.f) return 0.f;
    float under = 0.f;
    for (const engine::Rect& c : covered)
        under += overlap(target.getMinX(), target.getMaxX(), c.getMinX(), c.getMaxX()) *
                 overlap(target.getMinY(), target.getMaxY(), c.getMinY(), c.getMaxY());
    return std::min(1.f, under / area);
}

Showing positionShowing(const engine::Rect& bounds, const View& view, float scale, engine::Vec2 current,
                        const engine::Rect& target) {
    const Range range = positions(bounds, view, scale);
    const engine::Rect shown = view.shownArea();
    const engine::Rect now = placed(target, scale, current);
    const bool inViewNow = within(now, shown);
    if (inViewNow && coveredShare(now, view.covered) == 0.f)
        return Showing{current, true, 0.f};

    // The positions that show the target wholly: the shown part less the
    // target's own extent, within the range.
    const float tx0 = target.getMinX() * scale, tx1 = target.getMaxX() * scale;
    const float ty0 = target.getMinY() * scale, ty1 = target.getMaxY() * scale;
    // With 0 to 1000 shown and a scaled target from 300 to 400, x may run from -300 to 600; a
    // range of -500 to 0 trims that to -300 to 0.
    const float fx0 = std::max(range.minX, shown.getMinX() - tx0), fx1 = std::min(range.maxX, shown.getMaxX() - tx1);
    const float fy0 = std::max(range.minY, shown.getMinY() - ty0), fy1 = std::min(range.maxY, shown.getMaxY() - ty1);
    const engine::Vec2 centred{shown.getMidX() - (tx0 + tx1) * 0.5f, shown.getMidY() - (ty0 + ty1) * 0.5f};
    // No position shows the target wholly, for instance because it is wider than the shown part.
    // The centred position is held to the range and measured afresh.
    if (fx0 > fx1 || fy0 > fy1) {
        const engine::Vec2 p = bound(centred, range);
        const engine::Rect at = placed(target, scale, p);
        return Showing{p, within(at, shown), coveredShare(at, view.covered)};
    }
    auto clampX = [&](float x) { return std::clamp(x, fx0, fx1); };
    auto clampY = [&](float y) { return std::clamp(y, fy0, fy1); };
    const engine::Vec2 preferred = inViewNow ? current : engine::Vec2{clampX(centred.x), clampY(centred.y)};

    // The best position is the preferred one, or lies on an edge of the
    // positions that show the target, or on an edge of the positions that
    // put it under a control; its coordinates are among these.
    std::vector<float> xs{preferred.x, fx0, fx1}, ys{preferred.y, fy0, fy1};
    for (const engine::Rect& c : view.covered) {
        // Sets the target's right edge against the control's left edge; the next line does the
        // opposite. A target from 300 to 400 and a control from 350 to 500 give -50 and 200 before
        // clamping.
        xs.push_back(clampX(c.getMinX() - tx1));
        xs.push_back(clampX(c.getMaxX() - tx0));
        ys.push_back(clampY(c.getMinY() - ty1));
        ys.push_back(clampY(c.getMaxY() - ty0));
    }
    Showing best{preferred, true, coveredShare(placed(target, scale, preferred), view.covered)};
    // The preferred position has distance 0, so only a smaller covered share can replace it; later
    // ties go to the nearer position.
    float bestDistance = 0.f;
    for (const float x : xs) {
        for (const float y : ys) {
            const engine::Vec2 p{x, y};
            const float share = coveredShare(placed(target, scale, p), view.covered);
            const float distance = p.distance(preferred);
            if (share < best.covered || (share == best.covered && distance < bestDistance)) {
                best = Showing{p, true, share};
                bestDistance = distance;
            }
        }
    }
    return best;
}

engine::Rect shownPartOfFrame(float frameWidth, float frameHeight) {
    const float offset = DesignSettings::sceneOffsetXFor(frameWidth, frameHeight);
    const float visibleWidth = frameHeight > 0.f ? facts::kDesignHeight * frameWidth / frameHeight : 0.f;
    // An offset of -80 puts the frame's first 80 units left of the screen, so the shown part
    // begins at 80.
    const float left = std::max(0.f, -offset);
    const float right = std::min(facts::kLocationFrameWidth, visibleWidth - offset);
    return engine::Rect{left, 0.f, std::max(0.f, right - left), facts::kLocationFrameHeight};
}

engine::Rect shownPartOfFrame(const facts::ScreenShape& shape) {
    return shownPartOfFrame(static_cast<float>(shape.width), static_cast<float>(shape.height));
}

// Crops the visible screen to the node's content box; a side on which they do not meet becomes 0.
engine::Rect shownPartOf(const engine::Node& node) {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Rect screen = inSpaceOf(node, engine::Rect{origin, visible});
    const engine::Size size = node.getContentSize();
    const float left = std::max(0.f, screen.getMinX()), right = std::min(size.width, screen.getMaxX());
    const float bottom = std::max(0.f, screen.getMinY()), top = std::min(size.height, screen.getMaxY());
    return engine::Rect{left, bottom, std::max(0.f, right - left), std::max(0.f, top - bottom)};
}

std::vector<engine::Rect> controlsOver(const engine::Node& frame, const engine::Node& controlLayer) {
    std::vector<engine::Rect> out;
    engine::Rect box;
    for (const char* name : {contract::frame::kClock, contract::frame::kBtnZoom})
        if (const engine::Node* node = frame.getChildByName(name); node && drawnBox(*node, box))
            out.push_back(inSpaceOf(frame, box));
    // Each child gets its own rectangle, so the gaps between controls stay free. The layer is
    // tested here because drawnBox() sees only the child and what lies below it.
    if (controlLayer.isVisible())
        for (const auto& child : controlLayer.getChildren())
            if (drawnBox(*child, box)) out.push_back(inSpaceOf(frame, box));
    return out;
}

std::vector<engine::Rect> controlsOverGameFrame() {
    engine::LayoutResult frame = engine::LayoutLoader::load(contract::layout::kGameFrame);
    engine::LayoutResult ui = engine::LayoutLoader::load(contract::layout::kGameInterface);
    if (!frame || !ui) return {};
    engine::Node* controls = ui.node->getChildByName(contract::game_interface::kLayerCtrl);
    if (!controls) return {};
    // As the game scene stands them: the frame above the panel, the
    // interface at the scene's foot.
    auto scene = engine::Node::create();
    // Both layouts need a common parent, since their boxes are compared through world space.
    scene->addChild(frame.node);
    frame.node->setPosition({0.f, facts::kObjectPanelHeight});
    scene->addChild(ui.node);
    ui.node->setPosition({ui.node->getPositionX(), 0.f});
    return controlsOver(*frame.node, *controls);
}

// The box lies left of and below the origin: at scale 1 the range starts as the single point 0, 0,
// and at scale 2 it extends one frame size into the negative.
engine::Rect gameBounds() {
    return engine::Rect{-facts::kLocationFrameWidth, -facts::kLocationFrameHeight, facts::kLocationFrameWidth,
                        facts::kLocationFrameHeight};
}

View gameView(const facts::ScreenShape& shape, const std::vector<engine::Rect>& controls) {
    return View{engine::Size{facts::kLocationFrameWidth, facts::kLocationFrameHeight}, shownPartOfFrame(shape), controls};
}

// At scale 1 only the hidden strips leave room to move. A view from gameView() shows the full
// frame height, so y stays 0.
Showing showingAtSmallestZoom(const View& view, const engine::Rect& target) {
    return positionShowing(gameBounds(), view, 1.f, engine::Vec2::ZERO, target);
}

}  // namespace reach
