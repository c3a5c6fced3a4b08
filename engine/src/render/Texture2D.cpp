#include "engine/render/Texture2D.h"

#include <utility>

namespace engine {

namespace {
std::function<void(uint32_t)>& releaseHook() {
    static std::function<void(uint32_t)> hook;
    return hook;
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string key)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), pixels_(std::move(rgba)), key_(std::move(key)) {
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

Texture2D::~Texture2D() {
    if (backend_.handle != 0 && releaseHook()) releaseHook()(backend_.handle);
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    ++revision_;
}

void Texture2D::setReleaseHook(std::function<void(uint32_t handle)> hook) { releaseHook() = std::move(hook); }

}  // namespace engine
