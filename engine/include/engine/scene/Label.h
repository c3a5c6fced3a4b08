#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"
#include "engine/text/TextRasterizer.h"

namespace engine {

class Texture2D;

// Text in a system font. The content size is the measured text (or the fixed
// dimensions when set); the text is rasterised into a texture once per
// change, when it is next drawn. The first text drawn is shared through the
// LabelTextureCache with every label that shows it in the same style; a text
// changed after that gets a texture of the label's own. Anchor in the middle.
class Label : public Node {
public:
    using Ptr = std::shared_ptr<Label>;
    static Ptr create();
    static Ptr createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                    const Size& dimensions = Size::ZERO,
                                    TextHAlignment hAlign = TextHAlignment::LEFT,
                                    TextVAlignment vAlign = TextVAlignment::TOP);
    Label();
    ~Label() override;
    const char* kindName() const override { return "Label"; }

    void setString(const std::string& utf8);
    const std::string& getString() const { return text_; }
    void setSystemFontName(const std::string& name);
    const std::string& getSystemFontName() const { return style_.fontName; }
    void setSystemFontSize(float size);
    float getSystemFontSize() const { return style_.fontSize; }
    // Zero width / height follow the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return style_.dimensions; }
    void setHorizontalAlignment(TextHAlignment a);
    void setVerticalAlignment(TextVAlignment a);
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment getHorizontalAlignment() const { return style_.hAlign; }
    TextVAlignment getVerticalAlignment() const { return style_.vAlign; }
    // Colour of the glyphs; multiplied with the node's displayed colour and opacity.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    const TextStyle& getStyle() const { return style_; }

    // The rasterised text, brought up to date first (nullptr with no text
    // backend or for an empty string).
    const Texture2D* getTexture();
    // Times this label rasterised its text: a change costs one (none when the
    // cache already holds it), drawing again none.
    unsigned getRasterizeCount() const { return rasterizeCount_; }

    void draw(RenderQueue& queue, const AffineTransform& world) override;
    // Draws with a caller-given transform (widgets that own a label).
    void drawAt(RenderQueue& queue, const AffineTransform& world, const Color3B& tint, uint8_t opacity);

private:
    void relayout();
    void ensureTexture();
    // Lets the texture go (telling the cache when it was a shared one).
    void dropTexture();

    std::string text_;
    TextStyle style_;
    Color4B textColor_ = Color4B::WHITE;
    std::shared_ptr<Texture2D> texture_;
    // The texture is this label's alone (its text changed after it was
    // drawn); otherwise it may be shared with other labels and never changes.
    bool ownsTexture_ = false;
    bool textureDirty_ = true;
    unsigned rasterizeCount_ = 0;
};

}  // namespace engine
