/*
 * Draws one texture as a single quad: ImageView stretches it over the content size, LoadingBar
 * crops it to a percentage. Loading a texture also sets the renderer size, and nothing is drawn
 * before a load has succeeded.
 */
#include "engine/ui/ImageView.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"

namespace engine::ui {

ImageView::Ptr ImageView::create() { return std::make_shared<ImageView>(); }

ImageView::Ptr ImageView::create(const std::string& picture) {
    auto v = std::make_shared<ImageView>();
    v->loadTexture(picture);
    return v;
}

bool ImageView::loadTexture(const std::string& picture) {
    auto tex = TextureCache::getInstance().addImage(picture);
    // A failed load leaves the previous picture, its name and its size in place.
    if (!tex) return false;
    file_ = picture;
    texture_ = std::move(tex);
    setRendererSize(texture_->getContentSize());
    return true;
}

void ImageView::draw(RenderQueue& queue, const AffineTransform& world) {
    if (!texture_) return;
    const Size& s = getContentSize();
    queue.addQuad(world, Rect{0.f, 0.f, s.width, s.height}, Color4B{getDisplayedColor(), getDisplayedOpacity()},
                  texture_.get(), Rect{0.f, 0.f, 1.f, 1.f}, nullptr, nullptr, this);
}

LoadingBar::Ptr LoadingBar::create() { return std::make_shared<LoadingBar>(); }

LoadingBar::Ptr LoadingBar::create(const std::string& picture, float percent) {
    auto b = std::make_shared<LoadingBar>();
    b->loadTexture(picture);
    b->setPercent(percent);
    return b;
}

bool LoadingBar::loadTexture(const std::string& picture) {
    auto tex = TextureCache::getInstance().addImage(picture);
    if (!tex) return false;
    file_ = picture;
    texture_ = std::move(tex);
    setRendererSize(texture_->getContentSize());
    return true;
}

void LoadingBar::setPercent(float percent) {
    // NaN would pass through std::clamp unchanged, because its comparisons with the limits are
    // false.
    if (std::isnan(percent)) percent = 0.f;
    percent_ = std::clamp(percent, 0.f, 100.f);
}

void LoadingBar::draw(RenderQueue& queue, const AffineTransform& world) {
    if (!texture_ || percent_ <= 0.f) return;
    const Size& s = getContentSize();
    const float f = percent_ / 100.f;
    // The quad and its texture range shrink by the same fraction, so the picture is cropped and
    // not squeezed: at 25 percent, a 200-wide bar draws 50 units using a quarter of the texture.
    const float w = s.width * f;
    Rect local{0.f, 0.f, w, s.height};
    Rect uv{0.f, 0.f, f, 1.f};
    if (direction_ == Direction::RIGHT) {
        // The visible part stays at the right end. In the same example x starts at 150 and the
        // texture range at 0.75.
        local.origin.x = s.width - w;
        uv.origin.x = 1.f - f;
    }
    queue.addQuad(world, local, Color4B{getDisplayedColor(), getDisplayedOpacity()}, texture_.get(), uv, nullptr,
                  nullptr, this);
}

}  // namespace engine::ui
