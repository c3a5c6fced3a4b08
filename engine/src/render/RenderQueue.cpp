/*
 * Flattens a tree of nodes into a list of draw commands in back-to-front order. build starts a
 * recursive walk that carries the world transform down, and nodes append quads and lines to
 * commands_ from their draw, between the clip commands the walk puts around them. Vertices are
 * already in world space when stored. clipQuadToTextureArea works apart from the queue and cuts
 * one such quad down to a part of its texture.
 */
#include "engine/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Node.h"

namespace engine {

// Appends to commands_ without emptying it. The root may sit inside a larger tree: starting from
// its parent's world transform puts the subtree where the whole tree would.
void RenderQueue::build(Node& root) {
    if (!root.isVisible()) return;
    AffineTransform parent = AffineTransform::IDENTITY;
    if (Node* p = root.getParent()) parent = p->getNodeToWorldTransform();
    visit(root, parent);
}

void RenderQueue::visit(Node& node, const AffineTransform& parentWorld) {
    if (!node.isVisible()) return;
    const AffineTransform world = node.getNodeToParentTransform().concat(parentWorld);
    const bool clip = node.clipsChildren();
    // Opened before the children behind the node, so it bounds those and the node's own drawing
    // too. A return between here and popClip would leave the pair unbalanced.
    if (clip) pushClip(world.applyToRect(node.clippingRect()), &node);
    const auto& children = node.getChildren();
    size_t i = 0;
    // Relies on children being in ascending z order, since the loop stops at the first that is not
    // negative. With z of -2, -1, 0 and 3, the first two go behind the node and the others in
    // front.
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world);
    node.draw(*this, world);
    for (; i < children.size(); ++i) visit(*children[i], world);
    if (clip) popClip();
}

// The pointers are stored without taking ownership, so what they point to must outlive the
// command.
void RenderQueue::addQuad(const AffineTransform& world, const Rect& local, const Color4B& color,
                          const Texture2D* texture, const Rect& uv, const ShaderProgram* program,
                          const ShaderState* state, const Node* source) {
    RenderCommand& c = commands_.emplace_back();
    c.type = RenderCommandType::Quad;
    c.texture = texture;
    c.program = program;
    c.state = state;
    c.source = source;
    const Vec2 corners[4] = {{local.getMinX(), local.getMinY()},
                             {local.getMaxX(), local.getMinY()},
                             {local.getMinX(), local.getMaxY()},
                             {local.getMaxX(), local.getMaxY()}};
    // Texture rows run top-down: v = uv.minY at the top edge.
    const float us[4] = {uv.getMinX(), uv.getMaxX(), uv.getMinX(), uv.getMaxX()};
    // With uv 0..1, corner 0 (minX, minY) gets (0, 1) and corner 2 (minX, maxY) gets (0, 0).
    const float vs[4] = {uv.getMaxY(), uv.getMaxY(), uv.getMinY(), uv.getMinY()};
    for (int k = 0; k < 4; ++k) {
        const Vec2 p = world.apply(corners[k]);
        c.v[k] = Vertex{p.x, p.y, color.r, color.g, color.b, color.a, us[k], vs[k]};
    }
}

void RenderQueue::addLine(const Vec2& a, const Vec2& b, const Color4B& color, float width, const Node* source) {
    RenderCommand& c = commands_.emplace_back();
    c.type = RenderCommandType::Line;
    c.source = source;
    c.lineWidth = width;
    c.v[0] = Vertex{a.x, a.y, color.r, color.g, color.b, color.a, 0.f, 0.f};
    c.v[1] = Vertex{b.x, b.y, color.r, color.g, color.b, color.a, 0.f, 0.f};
}

void RenderQueue::pushClip(const Rect& worldRect, const Node* source) {
    RenderCommand& c = commands_.emplace_back();
    c.type = RenderCommandType::PushClip;
    c.clip = worldRect;
    c.source = source;
}

void RenderQueue::popClip() {
    RenderCommand& c = commands_.emplace_back();
    c.type = RenderCommandType::PopClip;
}

// Returns false and leaves out untouched when the quad's texture range and area share no more than
// an edge.
bool clipQuadToTextureArea(const Vertex (&q)[4], const Rect& area, Vertex (&out)[4]) {
    // Texture coordinates along the quad: uv = uv0 + s (uv1 - uv0) + t (uv2 - uv0)
    // for s, t in 0..1 (s along the bottom edge, t up the left edge).
    const float dus = q[1].u - q[0].u, dut = q[2].u - q[0].u;
    const float dvs = q[1].v - q[0].v, dvt = q[2].v - q[0].v;
    const float det = dus * dvt - dut * dvs;
    // Texture coordinates that span no area cannot be solved for s and t, and det is the divisor
    // below.
    if (std::fabs(det) < 1e-12f) return false;
    const float uMin = std::min({q[0].u, q[1].u, q[2].u, q[3].u}), uMax = std::max({q[0].u, q[1].u, q[2].u, q[3].u});
    const float vMin = std::min({q[0].v, q[1].v, q[2].v, q[3].v}), vMax = std::max({q[0].v, q[1].v, q[2].v, q[3].v});
    const float u0 = std::max(uMin, area.getMinX()), u1 = std::min(uMax, area.getMaxX());
    const float v0 = std::max(vMin, area.getMinY()), v1 = std::min(vMax, area.getMaxY());
    if (u0 >= u1 || v0 >= v1) return false;
    auto at = [&](float u, float v, Vertex& o) {
        const float du = u - q[0].u, dv = v - q[0].v;
        // Inverts the 2x2 system above by Cramer's rule. For corners with uv (0,1), (1,1), (0,0),
        // (1,0), det is -1, and the point (0.25, 0.5) gives s = 0.25 and t = 0.5.
        const float s = (du * dvt - dut * dv) / det, t = (dus * dv - du * dvs) / det;
        // Bilinear in s and t: exact for the quads RenderQueue makes, whose
        // corners form a parallelogram.
        const float w0 = (1.f - s) * (1.f - t), w1 = s * (1.f - t), w2 = (1.f - s) * t, w3 = s * t;
        o.x = w0 * q[0].x + w1 * q[1].x + w2 * q[2].x + w3 * q[3].x;
        o.y = w0 * q[0].y + w1 * q[1].y + w2 * q[2].y + w3 * q[3].y;
        auto mix = [&](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
            const float m = w0 * a + w1 * b + w2 * c + w3 * d;
            // Float error can carry the sum slightly past the byte range; without the clamp 256
            // would wrap to 0.
            return static_cast<uint8_t>(std::clamp(std::lround(m), 0L, 255L));
        };
        o.r = mix(q[0].r, q[1].r, q[2].r, q[3].r);
        o.g = mix(q[0].g, q[1].g, q[2].g, q[3].g);
        o.b = mix(q[0].b, q[1].b, q[2].b, q[3].b);
        o.a = mix(q[0].a, q[1].a, q[2].a, q[3].a);
        o.u = u;
        o.v = v;
    };
    // Corners 0 and 3 stay diagonal, as the renderer's two triangles need.
    at(u0, v1, out[0]);
    at(u1, v1, out[1]);
    at(u0, v0, out[2]);
    at(u1, v0, out[3]);
    return true;
}

}  // namespace engine
