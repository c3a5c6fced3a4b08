/*
 * Stores lines in the node's own space and, at each draw, queues them with transformed ends and
 * faded alpha. The line width is passed on unscaled.
 */
#include "engine/scene/DrawNode.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderQueue.h"

namespace engine {

DrawNode::Ptr DrawNode::create(float lineWidth) { return std::make_shared<DrawNode>(lineWidth); }

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    // Clamps before scaling, so 0.5 gives 128 and 1.5 gives 255.
    auto byte = [](float f) { return static_cast<uint8_t>(std::lround(std::clamp(f, 0.f, 1.f) * 255.f)); };
    lines_.push_back(Line{from, to, Color4B{byte(color.r), byte(color.g), byte(color.b), byte(color.a)}});
}

void DrawNode::draw(RenderQueue& queue, const AffineTransform& world) {
    const uint8_t op = getDisplayedOpacity();
    for (const Line& l : lines_) {
        Color4B c = l.color;
        // Adding 127 rounds to nearest: alpha 200 at opacity 128 gives 100.
        c.a = static_cast<uint8_t>((c.a * op + 127) / 255);
        queue.addLine(world.apply(l.from), world.apply(l.to), c, lineWidth_, this);
    }
}

}  // namespace engine
