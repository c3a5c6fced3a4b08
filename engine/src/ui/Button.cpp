/*
 * Draws a button from up to three textures and a title. The widget's state picks the texture, the
 * normal texture sets the renderer size, and the title is shrunk and centred within a fractional
 * area of the button. draw() queues the picture before the title, and both take the displayed
 * colour and opacity.
 */
#include "engine/ui/Button.h"

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/ui/TextFit.h"

namespace engine::ui {

Button::Ptr Button::create() { return std::make_shared<Button>(); }

Button::Ptr Button::create(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    auto b = std::make_shared<Button>();
    b->loadTextures(normal, pressed, disabled);
    return b;
}

Button::Button() : title_(Label::createWithSystemFont("", "Arial", 14)) {
    setTouchEnabled(true);
    title_->setAnchorPoint(Vec2{0.5f, 0.5f});
}

Button::~Button() = default;

// An empty name clears the slot and counts as success. A failed load keeps the new name but leaves
// no texture, so the previous picture is gone in either case.
bool Button::load(const std::string& name, std::string& file, std::shared_ptr<Texture2D>& tex) {
    file = name;
    tex.reset();
    if (name.empty()) return true;
    tex = TextureCache::getInstance().addImage(name);
    return tex != nullptr;
}

void Button::updateRendererSize() { setRendererSize(normal_ ? normal_->getContentSize() : Size::ZERO); }

bool Button::loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled) {
    // Each result is stored first; chaining the calls with && would skip the later textures after
    // one failure.
    const bool a = load(normal, normalFile_, normal_);
    const bool b = load(pressed, pressedFile_, pressed_);
    const bool c = load(disabled, disabledFile_, disabled_);
    updateRendererSize();
    return a && b && c;
}

bool Button::loadTextureNormal(const std::string& name) {
    const bool ok = load(name, normalFile_, normal_);
    updateRendererSize();
    return ok;
}

// The pressed and disabled pictures do not affect the renderer size, so there is nothing to update
// after loading them.
bool Button::loadTexturePressed(const std::string& name) { return load(name, pressedFile_, pressed_); }
bool Button::loadTextureDisabled(const std::string& name) { return load(name, disabledFile_, disabled_); }

void Button::setTitleText(const std::string& text) { title_->setString(text); }
const std::string& Button::getTitleText() const { return title_->getString(); }
void Button::setTitleFontSize(float size) { title_->setSystemFontSize(size); }
float Button::getTitleFontSize() const { return title_->getSystemFontSize(); }
void Button::setTitleFontName(const std::string& name) { title_->setSystemFontName(name); }
const std::string& Button::getTitleFontName() const { return title_->getSystemFontName(); }
void Button::setTitleColor(const Color3B& c) { title_->setTextColor(Color4B{c, 255}); }
Color3B Button::getTitleColor() const {
    const Color4B& c = title_->getTextColor();
    return Color3B{c.r, c.g, c.b};
}

const Texture2D* Button::getCurrentTexture() const {
    // Disabled comes before highlighted, and a missing texture falls through: a disabled,
    // highlighted button without a disabled picture shows the pressed one, or else the normal one.
    if (!isEnabled() && disabled_) return disabled_.get();
    if (isHighlighted() && pressed_) return pressed_.get();
    return normal_.get();
}

void Button::draw(RenderQueue& queue, const AffineTransform& world) {
    const Size& s = getContentSize();
    const Color3B& c = getDisplayedColor();
    const uint8_t op = getDisplayedOpacity();
    if (const Texture2D* tex = getCurrentTexture())
        queue.addQuad(world, Rect{0.f, 0.f, s.width, s.height}, Color4B{c, op}, tex, Rect{0.f, 0.f, 1.f, 1.f},
                      nullptr, nullptr, this);
    if (!title_->getString().empty()) {
        const Rect box = getTitleBox();
        const Size& ts = title_->getContentSize();
        // getTitleBox() scales both sides alike, so the width ratio alone gives the scale: a
        // 200-wide title in a 100-wide box is drawn at 0.5. The test avoids dividing by a zero
        // width.
        const float scale = ts.width > 0.f ? box.size.width / ts.width : 1.f;
        const AffineTransform local =
            AffineTransform::scaling(scale, scale).concat(AffineTransform::translation(box.origin.x, box.origin.y));
        title_->drawAt(queue, local.concat(world), c, op);
    }
}

// titleArea_ holds fractions of the content size. On a 200-wide button, an origin of 0.25 and a
// width of 0.5 give an area from 50 to 150; a title drawn 80 wide is centred on 100 and starts at
// 60.
Rect Button::getTitleBox() const {
    const Size& s = getContentSize();
    const Rect area{s.width * titleArea_.origin.x, s.height * titleArea_.origin.y, s.width * titleArea_.size.width,
                    s.height * titleArea_.size.height};
    const Size ts = title_->getContentSize();
    const float scale = shrinkToFitScale(ts, area.size);
    const Size drawn{ts.width * scale, ts.height * scale};
    return Rect{area.getMidX() - drawn.width * 0.5f, area.getMidY() - drawn.height * 0.5f, drawn.width, drawn.height};
}

}  // namespace engine::ui
