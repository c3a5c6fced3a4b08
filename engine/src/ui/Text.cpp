/*
 * Shows a string through a label that the widget holds and keeps the label's box and the widget's
 * size in step. Changes that affect the layout, such as string, font or font size, go to the label
 * and then through refresh(), while colour and alignment go straight to it. Base class size
 * changes come back through onCustomSizeChanged() to the same refresh().
 */
#include "engine/ui/Text.h"

#include "engine/render/RenderQueue.h"
#include "engine/scene/Label.h"

namespace engine::ui {

Text::Ptr Text::create() { return std::make_shared<Text>(); }

Text::Ptr Text::create(const std::string& text, const std::string& fontName, float fontSize) {
    auto t = std::make_shared<Text>();
    // Font and size go straight to the label, so the layout is refreshed once, by setString().
    t->label_->setSystemFontName(fontName);
    t->label_->setSystemFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text() : label_(Label::createWithSystemFont("", "Arial", 24)) { refresh(); }
Text::~Text() = default;

void Text::refresh() {
    if (isIgnoreContentAdaptWithSize()) {
        // Zero dimensions lift the fixed box, so the size read next is the text's own;
        // setRendererSize() does not call onCustomSizeChanged(), which would recurse.
        label_->setDimensions(0.f, 0.f);
        setRendererSize(label_->getContentSize());
    } else {
        const Size& s = getContentSize();
        label_->setDimensions(s.width, s.height);
    }
}

void Text::onCustomSizeChanged() { refresh(); }

void Text::setString(const std::string& utf8) {
    label_->setString(utf8);
    refresh();
}
const std::string& Text::getString() const { return label_->getString(); }

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx): "né" is three bytes, 6E C3
// A9, and gives 2.
size_t Text::getStringLength() const {
    size_t n = 0;
    for (unsigned char c : label_->getString())
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

void Text::setFontName(const std::string& name) {
    label_->setSystemFontName(name);
    refresh();
}
const std::string& Text::getFontName() const { return label_->getSystemFontName(); }
void Text::setFontSize(float size) {
    label_->setSystemFontSize(size);
    refresh();
}
float Text::getFontSize() const { return label_->getSystemFontSize(); }
void Text::setTextColor(const Color4B& color) { label_->setTextColor(color); }
const Color4B& Text::getTextColor() const { return label_->getTextColor(); }
void Text::setTextHorizontalAlignment(TextHAlignment a) { label_->setHorizontalAlignment(a); }
TextHAlignment Text::getTextHorizontalAlignment() const { return label_->getHorizontalAlignment(); }
void Text::setTextVerticalAlignment(TextVAlignment a) { label_->setVerticalAlignment(a); }
TextVAlignment Text::getTextVerticalAlignment() const { return label_->getVerticalAlignment(); }

void Text::setTextAreaSize(const Size& size) {
    ignoreContentAdaptWithSize(false);
    setContentSize(size);
}

void Text::draw(RenderQueue& queue, const AffineTransform& world) {
    label_->drawAt(queue, world, getDisplayedColor(), getDisplayedOpacity());
}

}  // namespace engine::ui
