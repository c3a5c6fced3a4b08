#pragma once

#include <memory>
#include <string>

#include "engine/ui/Widget.h"

namespace engine {
class Texture2D;
}

namespace engine::ui {

// A picture as a widget: its size is the picture's unless set (then the
// picture stretches to it).
class ImageView : public Widget {
public:
    using Ptr = std::shared_ptr<ImageView>;
    static Ptr create();
    static Ptr create(const std::string& picture);
    const char* kindName() const override { return "ImageView"; }

    // False (and logged) when the picture cannot be loaded; the old one stays.
    bool loadTexture(const std::string& picture);
    const std::string& getFile() const { return file_; }
    const std::shared_ptr<Texture2D>& getTexture() const { return texture_; }

    void draw(RenderQueue& queue, const AffineTransform& world) override;

private:
    std::string file_;
    std::shared_ptr<Texture2D> texture_;
};

// A bar that shows `percent` (0 to 100) of its picture, growing from the
// left (or from the right).
class LoadingBar : public Widget {
public:
    using Ptr = std::shared_ptr<LoadingBar>;
    enum class Direction { LEFT, RIGHT };
    static Ptr create();
    static Ptr create(const std::string& picture, float percent = 0.f);
    const char* kindName() const override { return "LoadingBar"; }

    bool loadTexture(const std::string& picture);
    const std::string& getFile() const { return file_; }
    // Clamped to [0, 100].
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction d) { direction_ = d; }
    Direction getDirection() const { return direction_; }

    void draw(RenderQueue& queue, const AffineTransform& world) override;

private:
    std::string file_;
    std::shared_ptr<Texture2D> texture_;
    float percent_ = 0.f;
    Direction direction_ = Direction::LEFT;
};

}  // namespace engine::ui
