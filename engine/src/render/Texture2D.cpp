/*
 * Holds a picture's RGBA pixels and can drop them to save memory, reading them back from the
 * picture's file when next asked. The size stays known while the pixels are gone. One process-wide
 * hook hands GPU handles back when textures die.
 */
#include "engine/render/Texture2D.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

namespace engine {

namespace {
std::function<void(uint32_t)>& releaseHook() {
    static std::function<void(uint32_t)> hook;
    return hook;
}
}  // namespace

Texture2D::Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string key)
    : width_(width < 0 ? 0 : width), height_(height < 0 ? 0 : height), pixels_(std::move(rgba)), key_(std::move(key)) {
    // Forces four bytes per pixel whatever the caller passed: a 2x2 picture has 16 bytes, with a
    // short buffer padded by transparent pixels and a long one cut.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

Texture2D::~Texture2D() {
    if (backend_.handle != 0 && releaseHook()) releaseHook()(backend_.handle);
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    // Cleared so that getPixels returns the new pixels instead of reading the file over them.
    released_ = false;
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    // The old measurement describes the former picture.
    coverage_ = PictureCoverage{};
    ++revision_;
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (!released_) return pixels_;
    // Cleared before the attempt, so a failed reload is tried and logged once, not on each call.
    released_ = false;
    int w = 0, h = 0;
    std::string error;
    IImageDecoder* decoder = TextureCache::getInstance().getDecoder();
    FileReadResult file = FileUtils::getInstance().readFile(key_);
    std::vector<uint8_t> rgba;
    if (decoder && file && decoder->decode(file.data, key_, w, h, rgba, error) && w == width_ && h == height_) {
        pixels_ = std::move(rgba);
    } else {
        // The file changed or went: keep the size, show nothing.
        ENGINE_LOG_ERROR("Texture2D: cannot read picture '%s' again: %s", key_.c_str(),
                         error.empty() ? "its file is missing or changed size" : error.c_str());
        pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    }
    return pixels_;
}

void Texture2D::releasePixels() const {
    if (!reloadable_ || released_ || key_.empty()) return;
    // Swapping with an empty vector gives the memory back; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
}

void Texture2D::setReleaseHook(std::function<void(uint32_t handle)> hook) { releaseHook() = std::move(hook); }

}  // namespace engine
