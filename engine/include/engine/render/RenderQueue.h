#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Geometry.h"

namespace engine {

class Node;
class Texture2D;
class ShaderProgram;
class ShaderState;

struct Vertex {
    float x = 0.f, y = 0.f;  // design units, world space
    uint8_t r = 255, g = 255, b = 255, a = 255;
    float u = 0.f, v = 0.f;
};

enum class BlendMode : uint8_t {
    Alpha,           // premultiplied-free source-over
    Additive,
};

enum class RenderCommandType : uint8_t { Quad, Line, PushClip, PopClip };

// One drawing instruction in world space. Quads without a texture are solid
// colour rectangles. A null program means the standard sprite program.
struct RenderCommand {
    RenderCommandType type = RenderCommandType::Quad;
    BlendMode blend = BlendMode::Alpha;
    const Texture2D* texture = nullptr;
    const ShaderProgram* program = nullptr;
    const ShaderState* state = nullptr;
    // Quad: bottom-left, bottom-right, top-left, top-right.
    // Line: v[0] to v[1], lineWidth in design units.
    Vertex v[4];
    float lineWidth = 1.f;
    // PushClip: axis-aligned world rectangle (intersected with the enclosing clip).
    Rect clip;
    const Node* source = nullptr;
};

// The frame's drawing, in draw order. Built by walking the scene graph;
// cleared and refilled every frame without reallocating in steady state.
class RenderQueue {
public:
    RenderQueue() { commands_.reserve(1024); }

    void clear() { commands_.clear(); }
    // Walks `root` in draw order (children by z-order then arrival; a node's
    // children with negative z are drawn before it, the rest after), skipping
    // invisible subtrees, and appends each node's commands.
    void build(Node& root);

    void addQuad(const AffineTransform& world, const Rect& local, const Color4B& color,
                 const Texture2D* texture = nullptr, const Rect& uv = Rect{0.f, 0.f, 1.f, 1.f},
                 const ShaderProgram* program = nullptr, const ShaderState* state = nullptr,
                 const Node* source = nullptr);
    void addLine(const Vec2& a, const Vec2& b, const Color4B& color, float width, const Node* source = nullptr);
    void pushClip(const Rect& worldRect, const Node* source = nullptr);
    void popClip();

    const std::vector<RenderCommand>& commands() const { return commands_; }

private:
    void visit(Node& node, const AffineTransform& parentWorld);
    std::vector<RenderCommand> commands_;
};

// The part of a textured quad that samples the picture area `area` (texture
// coordinates, 0..1 with v down, as RenderQueue uses): its corners, colours
// and texture coordinates interpolated from the quad's own. The quad's
// corners are in RenderQueue's order (bottom-left, bottom-right, top-left,
// top-right) and its texture coordinates an axis-aligned rectangle of the
// picture, as every quad RenderQueue makes. false when the quad shows
// nothing of `area` (or is degenerate).
bool clipQuadToTextureArea(const Vertex (&quad)[4], const Rect& area, Vertex (&out)[4]);

// What a backend draws a queue with.
class IRenderer {
public:
    virtual ~IRenderer() = default;
    virtual void render(const RenderQueue& queue) = 0;
};

}  // namespace engine
