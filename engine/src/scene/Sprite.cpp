/*
 * Draws a texture as one quad, tinted with the node's displayed colour and opacity, through an
 * optional shader program and state. Setting a texture also sets the content size, and draw()
 * stretches the image to whatever size holds by then. The shader setters keep program and state
 * matched.
 */
#include "engine/scene/Sprite.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"

namespace engine {

Sprite::Ptr Sprite::create() { return std::make_shared<Sprite>(); }

Sprite::Ptr Sprite::create(const std::string& resourcePath) {
    auto tex = TextureCache::getInstance().addImage(resourcePath);
    if (!tex) return nullptr;
    return createWithTexture(std::move(tex));
}

Sprite::Ptr Sprite::createWithTexture(std::shared_ptr<Texture2D> texture) {
    auto s = std::make_shared<Sprite>();
    s->setTexture(std::move(texture));
    return s;
}

Sprite::Sprite() { setAnchorPoint(Vec2{0.5f, 0.5f}); }

bool Sprite::setTexture(const std::string& resourcePath) {
    auto tex = TextureCache::getInstance().addImage(resourcePath);
    // A failed load leaves the present texture and size in place.
    if (!tex) return false;
    setTexture(std::move(tex));
    return true;
}

void Sprite::setTexture(std::shared_ptr<Texture2D> texture) {
    texture_ = std::move(texture);
    // Replaces a size set by hand, so a custom size has to be set after the texture.
    setContentSize(texture_ ? texture_->getContentSize() : Size::ZERO);
}

void Sprite::setShaderProgram(std::shared_ptr<ShaderProgram> program) {
    // A state made for another program does not fit this one.
    if (state_ && state_->getProgram() != program) state_.reset();
    program_ = std::move(program);
}

void Sprite::setShaderState(std::shared_ptr<ShaderState> state) {
    // The state brings its program along; a null state leaves the program alone.
    if (state && state->getProgram()) program_ = state->getProgram();
    state_ = std::move(state);
}

void Sprite::draw(RenderQueue& queue, const AffineTransform& world) {
    if (!texture_) return;
    const Size& s = getContentSize();
    Rect uv = uv_;
    // Mirrors by reading backwards: a range from 0 to 1 becomes start 1 and width -1, while the
    // quad itself stays put.
    if (flipX_) uv = Rect{uv.getMaxX(), uv.getMinY(), -uv.size.width, uv.size.height};
    if (flipY_) uv = Rect{uv.getMinX(), uv.getMaxY(), uv.size.width, -uv.size.height};
    const Color3B& c = getDisplayedColor();
    queue.addQuad(world, Rect{0.f, 0.f, s.width, s.height}, Color4B{c, getDisplayedOpacity()}, texture_.get(), uv,
                  program_.get(), state_.get(), this);
}

}  // namespace engine
