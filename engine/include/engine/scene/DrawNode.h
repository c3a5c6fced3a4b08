/*
 * Keeps coloured segments in a list that lasts until clear(), apart from the transform handed to
 * draw().
 */
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// Straight lines in the node's own space (the pointer tool's guide line).
class DrawNode : public Node {
public:
    using Ptr = std::shared_ptr<DrawNode>;
    static Ptr create(float lineWidth = 2.f);
    explicit DrawNode(float lineWidth = 2.f) : lineWidth_(lineWidth) {}
    const char* kindName() const override { return "DrawNode"; }

    void drawLine(const Vec2& from, const Vec2& to, const Color4F& color);
    void clear() { lines_.clear(); }
    void setLineWidth(float w) { lineWidth_ = w; }
    float getLineWidth() const { return lineWidth_; }

    struct Line {
        Vec2 from, to;
        // Not the Color4F that drawLine() takes, so the colour is converted before it is stored.
        Color4B color;
    };
    // The live list, not a copy: clear() invalidates references to its elements.
    const std::vector<Line>& getLines() const { return lines_; }

    void draw(RenderQueue& queue, const AffineTransform& world) override;

private:
    std::vector<Line> lines_;
    // One width per node; a Line records none of its own.
    float lineWidth_;
};

}  // namespace engine
