#pragma once

#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
class Label;
}  // namespace engine

namespace engine::ui {

// A widget with normal, pressed and disabled pictures and a title. The
// pressed picture shows while the finger holds the button and stays on it;
// an empty picture name means none (the normal one stands in). The size is
// the normal picture's, unless set.
class Button : public Widget {
public:
    using Ptr = std::shared_ptr<Button>;
    static Ptr create();
    static Ptr create(const std::string& normal, const std::string& pressed = "", const std::string& disabled = "");
    Button();
    ~Button() override;
    const char* kindName() const override { return "Button"; }

    // Each returns false (and logs) when a non-empty name cannot be loaded;
    // the picture is then none.
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled = "");
    bool loadTextureNormal(const std::string& name);
    bool loadTexturePressed(const std::string& name);
    bool loadTextureDisabled(const std::string& name);
    const std::string& getNormalFile() const { return normalFile_; }
    const std::string& getPressedFile() const { return pressedFile_; }
    const std::string& getDisabledFile() const { return disabledFile_; }

    void setTitleText(const std::string& text);
    const std::string& getTitleText() const;
    void setTitleFontSize(float size);
    float getTitleFontSize() const;
    void setTitleFontName(const std::string& name);
    const std::string& getTitleFontName() const;
    void setTitleColor(const Color3B& color);
    Color3B getTitleColor() const;
    Label* getTitleRenderer() const { return title_.get(); }
    // The part of the button its title is centred in, in shares of the
    // button's size (the whole button unless set): a picture with an icon
    // on one side leaves the title the rest. A title larger than its area
    // is drawn smaller to fit it.
    void setTitleArea(const Rect& shares) { titleArea_ = shares; }
    const Rect& getTitleArea() const { return titleArea_; }
    // Where the title is drawn, in the button's own coordinates.
    Rect getTitleBox() const;

    // The picture drawn now.
    const Texture2D* getCurrentTexture() const;

    void draw(RenderQueue& queue, const AffineTransform& world) override;

private:
    bool load(const std::string& name, std::string& file, std::shared_ptr<Texture2D>& tex);
    void updateRendererSize();

    std::string normalFile_, pressedFile_, disabledFile_;
    std::shared_ptr<Texture2D> normal_, pressed_, disabled_;
    std::shared_ptr<Label> title_;
    Rect titleArea_{0.f, 0.f, 1.f, 1.f};
};

}  // namespace engine::ui
