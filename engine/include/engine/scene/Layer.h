#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

namespace engine {

// A full-screen container; game layers derive from it.
class Layer : public Node {
public:
    static std::shared_ptr<Layer> create();
    Layer();
    // Two-step construction for subclasses: the constructor cannot call
    // virtual functions, init() can. Returns false when the layer cannot be built.
    virtual bool init() { return true; }
    const char* kindName() const override { return "Layer"; }
};

// A layer filled with one colour (drawn as a rectangle of its content size).
// Its colour and opacity are the fill's: they do not tint or fade what the
// layer holds, so a fully transparent layer (alpha 0) can carry visible
// content. Fades of its ancestors still reach that content.
class LayerColor : public Layer {
public:
    static std::shared_ptr<LayerColor> create(const Color4B& color);
    static std::shared_ptr<LayerColor> create(const Color4B& color, float width, float height);
    LayerColor();
    explicit LayerColor(const Color4B& color);
    void draw(RenderQueue& queue, const AffineTransform& world) override;
    const char* kindName() const override { return "LayerColor"; }

protected:
    bool passesOwnOpacityToChildren() const override { return false; }
};

}  // namespace engine
