#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/text/TextRasterizer.h"
#include "engine/ui/Widget.h"

namespace engine {
class Label;
}

namespace engine::ui {

// A text widget. With content-size adaptation (ignoreContentAdaptWithSize
// true, the default) its size is the measured text; without, the text is set
// inside the widget's content size (the text area), wrapped and aligned.
class Text : public Widget {
public:
    using Ptr = std::shared_ptr<Text>;
    static Ptr create();
    static Ptr create(const std::string& text, const std::string& fontName, float fontSize);
    Text();
    ~Text() override;
    const char* kindName() const override { return "Text"; }

    void setString(const std::string& utf8);
    const std::string& getString() const;
    // Characters (UTF-8 code points), not bytes.
    size_t getStringLength() const;
    void setFontName(const std::string& name);
    const std::string& getFontName() const;
    void setFontSize(float size);
    float getFontSize() const;
    void setTextColor(const Color4B& color);
    const Color4B& getTextColor() const;
    void setTextHorizontalAlignment(TextHAlignment a);
    TextHAlignment getTextHorizontalAlignment() const;
    void setTextVerticalAlignment(TextVAlignment a);
    TextVAlignment getTextVerticalAlignment() const;
    // Adaptation off with this area.
    void setTextAreaSize(const Size& size);
    Label* getVirtualRenderer() const { return label_.get(); }

    void draw(RenderQueue& queue, const AffineTransform& world) override;

protected:
    void onCustomSizeChanged() override;

private:
    void refresh();
    std::shared_ptr<Label> label_;
};

}  // namespace engine::ui
