#include "engine/render/RenderQueue.h"

#include "engine/scene/Node.h"

namespace engine {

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
    if (clip) pushClip(world.applyToRect(node.clippingRect()), &node);
    const auto& children = node.getChildren();
    size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) visit(*children[i], world);
    node.draw(*this, world);
    for (; i < children.size(); ++i) visit(*children[i], world);
    if (clip) popClip();
}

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

}  // namespace engine
