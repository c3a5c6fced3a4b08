/*
 * Gives the containers that fill the window: a layer takes the window size when it is built, and a
 * coloured one draws itself as a single quad without a texture. The colour lives in the node's own
 * colour and opacity, so it follows the cascade from the parents.
 */
#include "engine/scene/Layer.h"

#include "engine/director/Director.h"
#include "engine/render/RenderQueue.h"

namespace engine {

std::shared_ptr<Layer> Layer::create() {
    auto layer = std::make_shared<Layer>();
    layer->init();
    return layer;
}

Layer::Layer() {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::getInstance()->getWinSize());
}

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color) { return std::make_shared<LayerColor>(color); }

std::shared_ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = std::make_shared<LayerColor>(color);
    layer->setContentSize({width, height});
    return layer;
}

LayerColor::LayerColor() : LayerColor(Color4B{0, 0, 0, 0}) {}

LayerColor::LayerColor(const Color4B& color) {
    setColor(Color3B{color.r, color.g, color.b});
    // Alpha is kept as the opacity, which fades and parents can change.
    setOpacity(color.a);
}

void LayerColor::draw(RenderQueue& queue, const AffineTransform& world) {
    if (getDisplayedOpacity() == 0) return;
    const Color3B& c = getDisplayedColor();
    queue.addQuad(world, Rect{Vec2::ZERO, getContentSize()}, Color4B{c, getDisplayedOpacity()}, nullptr,
                  Rect{0.f, 0.f, 1.f, 1.f}, nullptr, nullptr, this);
}

}  // namespace engine
