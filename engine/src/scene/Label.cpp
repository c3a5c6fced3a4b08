#include "engine/scene/Label.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/LabelTextureCache.h"

namespace engine {

Label::Ptr Label::create() { return std::make_shared<Label>(); }

Label::Ptr Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto l = std::make_shared<Label>();
    l->style_.fontName = fontName;
    l->style_.fontSize = fontSize;
    l->style_.dimensions = dimensions;
    l->style_.hAlign = hAlign;
    l->style_.vAlign = vAlign;
    l->text_ = text;
    l->relayout();
    return l;
}

Label::Label() {
    setAnchorPoint(Vec2{0.5f, 0.5f});
    relayout();
}

Label::~Label() { dropTexture(); }

void Label::dropTexture() {
    const bool shared = texture_ && !ownsTexture_;
    texture_.reset();
    ownsTexture_ = false;
    // The cache may hold the text no label shows now beyond its budget.
    if (shared) LabelTextureCache::getInstance().trim();
}

void Label::relayout() {
    textureDirty_ = true;
    Size s = TextRasterizer::measure(text_, style_);
    setContentSize(Size{std::ceil(s.width), std::ceil(s.height)});
}

void Label::setString(const std::string& utf8) {
    if (utf8 == text_) return;
    text_ = utf8;
    relayout();
}

void Label::setSystemFontName(const std::string& name) {
    if (name == style_.fontName) return;
    style_.fontName = name;
    relayout();
}

void Label::setSystemFontSize(float size) {
    if (size == style_.fontSize) return;
    style_.fontSize = size;
    relayout();
}

void Label::setDimensions(float width, float height) {
    if (style_.dimensions == Size{width, height}) return;
    style_.dimensions = Size{width, height};
    relayout();
}

void Label::setHorizontalAlignment(TextHAlignment a) { setAlignment(a, style_.vAlign); }
void Label::setVerticalAlignment(TextVAlignment a) { setAlignment(style_.hAlign, a); }

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == style_.hAlign && v == style_.vAlign) return;
    style_.hAlign = h;
    style_.vAlign = v;
    // Alignment moves glyphs inside the box, not the box itself.
    textureDirty_ = true;
}

void Label::ensureTexture() {
    if (!textureDirty_) return;
    textureDirty_ = false;
    ITextRasterizer* r = TextRasterizer::get();
    if (!r || text_.empty()) {
        dropTexture();
        return;
    }
    // A label's first text is the one a rebuilt scene shows again: it is
    // shared through the cache. Text that changes once drawn (a clock, a
    // counter) goes to a texture of the label's own, updated in place, so it
    // neither alters the labels sharing the first one nor fills the cache.
    auto& cache = LabelTextureCache::getInstance();
    const bool shareable = !texture_;
    if (shareable) {
        if (auto shared = cache.find(text_, style_)) {
            texture_ = std::move(shared);
            ownsTexture_ = false;
            return;
        }
    }
    TextBitmap bmp;
    std::string error;
    if (!r->rasterize(text_, style_, bmp, error)) {
        ENGINE_LOG_ERROR("Label: cannot draw text in font '%s': %s", style_.fontName.c_str(), error.c_str());
        dropTexture();
        return;
    }
    ++rasterizeCount_;
    // Once on the GPU the pixels go; asked for again (the GPU's copy was
    // dropped), the same text is drawn again by whatever rasteriser is
    // installed then.
    auto source = [text = text_, style = style_](int& w, int& h, std::vector<uint8_t>& rgba) {
        ITextRasterizer* again = TextRasterizer::get();
        TextBitmap b;
        std::string why;
        if (!again || !again->rasterize(text, style, b, why)) {
            ENGINE_LOG_ERROR("Label: cannot draw '%s' again in font '%s': %s", text.c_str(), style.fontName.c_str(),
                             again ? why.c_str() : "no text rasteriser");
            return false;
        }
        w = b.width;
        h = b.height;
        rgba = std::move(b.rgba);
        return true;
    };
    if (ownsTexture_) {
        texture_->updatePixels(bmp.width, bmp.height, std::move(bmp.rgba));
        texture_->setPixelSource(std::move(source));
        return;
    }
    dropTexture();
    texture_ = std::make_shared<Texture2D>(bmp.width, bmp.height, std::move(bmp.rgba), std::string());
    texture_->setPixelSource(std::move(source));
    // A text too long to keep stays the label's own as well.
    ownsTexture_ = !shareable || !cache.add(text_, style_, texture_);
}

const Texture2D* Label::getTexture() {
    ensureTexture();
    return texture_.get();
}

void Label::draw(RenderQueue& queue, const AffineTransform& world) {
    drawAt(queue, world, getDisplayedColor(), getDisplayedOpacity());
}

void Label::drawAt(RenderQueue& queue, const AffineTransform& world, const Color3B& tint, uint8_t opacity) {
    ensureTexture();
    if (!texture_ || texture_->getPixelsWide() == 0 || texture_->getPixelsHigh() == 0) return;
    auto mul = [](uint8_t a, uint8_t b) { return static_cast<uint8_t>((a * b + 127) / 255); };
    const Color4B c{mul(textColor_.r, tint.r), mul(textColor_.g, tint.g), mul(textColor_.b, tint.b),
                    mul(textColor_.a, opacity)};
    // The bitmap covers the content box exactly.
    const Size& s = getContentSize();
    queue.addQuad(world, Rect{0.f, 0.f, s.width, s.height}, c, texture_.get(), Rect{0.f, 0.f, 1.f, 1.f}, nullptr,
                  nullptr, this);
}

}  // namespace engine
