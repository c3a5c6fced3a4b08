/*
 * Measures what a window draws and, when that sticks out of the visible width, moves and shrinks
 * the window root about the centre of the measured box. Measuring and the screen test use world
 * coordinates, while the move is worked out in the parent's. Changing the root drags its backdrops
 * along, so they get the opposite change. To fit again, a placement taken before the first fit has
 * to be restored first.
 */
#include "windows/HelperWindowFit.h"

#include <algorithm>
#include <limits>

#include "engine/director/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

namespace {

// Starts inside out, minimum above maximum, so the first box added sets all four sides and an
// untouched extent still has minX > maxX.
struct Extent {
    float minX = std::numeric_limits<float>::max();
    float minY = std::numeric_limits<float>::max();
    float maxX = std::numeric_limits<float>::lowest();
    float maxY = std::numeric_limits<float>::lowest();
    bool empty() const { return minX > maxX; }
    void add(const engine::Rect& r) {
        minX = std::min(minX, r.getMinX());
        minY = std::min(minY, r.getMinY());
        maxX = std::max(maxX, r.getMaxX());
        maxY = std::max(maxY, r.getMaxY());
    }
};

// Plain container nodes do not count, as their size alone shows nothing; their children are still
// walked.
bool draws(const engine::Node& node) {
    return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Label*>(&node) ||
           dynamic_cast<const engine::LayerColor*>(&node) || dynamic_cast<const engine::ui::Button*>(&node) ||
           dynamic_cast<const engine::ui::ImageView*>(&node) || dynamic_cast<const engine::ui::Text*>(&node) ||
           dynamic_cast<const engine::ui::ScrollView*>(&node);
}

}  // namespace

bool HelperWindowFit::isBackdrop(const engine::Node& node, const engine::Node& root) {
    if (!dynamic_cast<const engine::LayerColor*>(&node)) return false;
    const engine::Rect box = node.getBoundingBox();
    const engine::Size area = root.getContentSize();
    return box.size.width >= area.width && box.size.height >= area.height;
}

engine::Rect HelperWindowFit::measureBody(const engine::Node& root) {
    Extent extent;
    auto walk = [&](const engine::Node& node, auto& self) -> void {
        for (const auto& child : node.getChildren()) {
            if (!child->isVisible()) continue;
            if (&node == &root && isBackdrop(*child, root)) continue;
            const engine::Size s = child->getContentSize();
            if (draws(*child) && s.width > 0.f && s.height > 0.f) extent.add(child->getWorldBoundingBox());
            if (!dynamic_cast<const engine::ui::ScrollView*>(child.get())) self(*child, self);
        }
    };
    walk(root, walk);
    // The zero box makes fitToScreen leave a window alone that draws nothing.
    if (extent.empty()) return engine::Rect{};
    return engine::Rect{extent.minX, extent.minY, extent.maxX - extent.minX, extent.maxY - extent.minY};
}

float HelperWindowFit::fitToScreen(engine::Node& root) {
    engine::Node* parent = root.getParent();
    if (!parent || !engine::Director::hasInstance()) return 1.f;
    auto* director = engine::Director::getInstance();
    const engine::Vec2 origin = director->getVisibleOrigin();
    const engine::Size visible = director->getVisibleSize();
    const engine::Rect body = measureBody(root);
    if (body.size.width <= 0.f) return 1.f;
    if (body.getMinX() >= origin.x && body.getMaxX() <= origin.x + visible.width) return 1.f;
    const float room = visible.width - 2.f * kMargin;
    // With 1024 visible units the room is 992, so a body 1240 wide gets 0.8. A body 500 wide that
    // hangs over one edge is held at 1 and is only moved.
    const float k = std::clamp(room / body.size.width, 0.f, 1.f);
    // A screen no wider than the two margins gives 0, and the backdrop is divided by k below.
    if (k <= 0.f) return 1.f;

    // Worked in the parent's coordinates: the body's centre moves to the
    // screen's middle (at its own height) and everything shrinks about it.
    const engine::Vec2 bodyCentre = parent->convertToNodeSpace({body.getMidX(), body.getMidY()});
    const engine::Vec2 target = parent->convertToNodeSpace({origin.x + visible.width / 2.f, body.getMidY()});
    const engine::Vec2 oldPos = root.getPosition();
    const float oldSx = root.getScaleX();
    const float oldSy = root.getScaleY();
    const engine::Vec2 anchor = root.getAnchorPointInPoints();
    // Scaling about the body's centre also scales the root's distance from it. With k 0.8, target
    // 512, centre 740 and old position 0, the root goes to 512 - 592 = -80.
    const engine::Vec2 newPos{target.x + k * (oldPos.x - bodyCentre.x), target.y + k * (oldPos.y - bodyCentre.y)};
    root.setScaleX(k * oldSx);
    root.setScaleY(k * oldSy);
    root.setPosition(newPos);

    // The backdrop is undone by the inverse change, so that it still covers
    // the whole screen behind the window.
    for (const auto& child : root.getChildren()) {
        if (!isBackdrop(*child, root)) continue;
        const engine::Vec2 p = child->getPosition();
        // Where the backdrop stood in the parent's coordinates; the new position solves the same
        // equation for the changed root. With anchor and old positions 0, old scale 1, k 0.8 and
        // the root now at -80, it becomes 80 / 0.8 = 100, and -80 + 0.8 * 100 is 0 again.
        const engine::Vec2 was{oldPos.x + oldSx * (p.x - anchor.x), oldPos.y + oldSy * (p.y - anchor.y)};
        child->setScaleX(child->getScaleX() / k);
        child->setScaleY(child->getScaleY() / k);
        child->setPosition({anchor.x + (was.x - newPos.x) / (k * oldSx), anchor.y + (was.y - newPos.y) / (k * oldSy)});
    }
    return k;
}

// The parts hold plain pointers, so a placement must be dropped before its nodes go.
HelperWindowFit::Placement HelperWindowFit::placementOf(engine::Node& root) {
    Placement placement;
    auto add = [&](engine::Node& node) {
        placement.parts.push_back({&node, node.getPosition(), node.getScaleX(), node.getScaleY()});
    };
    add(root);
    for (const auto& child : root.getChildren())
        if (isBackdrop(*child, root)) add(*child);
    return placement;
}

void HelperWindowFit::restore(const Placement& placement) {
    for (const Placement::Part& part : placement.parts) {
        part.node->setScaleX(part.scaleX);
        part.node->setScaleY(part.scaleY);
        part.node->setPosition(part.position);
    }
}
