/*
 * Holds a picture's RGBA bytes, four per pixel, and can give that memory back and refill it on
 * demand. releasePixels() drops the whole buffer and releaseRowsBefore() only its leading memory
 * pages; released_ and rowsGone_ record which happened. getPixels() sees either flag and rebuilds
 * the picture from the file named by key_, or from source_ when there is no key. Code in this
 * class must therefore not read pixels_ directly while a flag is set.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#include <unistd.h>
#endif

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
    // Makes the buffer match the size whatever was passed: a 2x2 picture always has 16 bytes, with
    // missing ones zero and extra ones cut off.
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
}

Texture2D::~Texture2D() {
    if (backend_.handle != 0 && releaseHook()) releaseHook()(backend_.handle);
}

void Texture2D::updatePixels(int width, int height, std::vector<uint8_t> rgba) {
    released_ = false;
    rowsGone_ = false;
    if (key_.empty()) {
        // Without a key, source_ would bring back the old picture, so it is dropped and the new
        // pixels can no longer be released.
        source_ = nullptr;
        reloadable_ = false;
    }
    width_ = width < 0 ? 0 : width;
    height_ = height < 0 ? 0 : height;
    pixels_ = std::move(rgba);
    pixels_.resize(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
    coverage_ = PictureCoverage{};
    ++revision_;
}

const std::vector<uint8_t>& Texture2D::getPixels() const {
    if (!released_ && !rowsGone_) return pixels_;
    // Cleared before the attempt, so a failed reload leaves a blank picture and is not tried again
    // on each call.
    released_ = false;
    rowsGone_ = false;
    int w = 0, h = 0;
    std::string error;
    if (key_.empty()) {
        std::vector<uint8_t> rgba;
        if (source_ && source_(w, h, rgba) && w == width_ && h == height_ &&
            rgba.size() == static_cast<size_t>(w) * static_cast<size_t>(h) * 4u) {
            pixels_ = std::move(rgba);
        } else {
            ENGINE_LOG_ERROR("Texture2D: cannot make its pixels again (%dx%d)", width_, height_);
            pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_) * 4u, 0);
        }
        return pixels_;
    }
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
    if (!reloadable_ || released_ || (key_.empty() && !source_)) return;
    // Swapping with an empty vector frees the memory; clear() would keep the capacity.
    std::vector<uint8_t>().swap(pixels_);
    released_ = true;
    rowsGone_ = false;
}

void Texture2D::releaseRowsBefore(int rows) const {
    if (!reloadable_ || released_ || key_.empty() || rows <= 0 || pixels_.empty()) return;
    const size_t bytes = std::min(pixels_.size(), static_cast<size_t>(rows) * static_cast<size_t>(width_) * 4u);
#ifdef __linux__
    // Only the memory pages that lie wholly inside those rows: the
    // allocator's own bookkeeping around the buffer is never touched.
    const auto page = static_cast<uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto begin = reinterpret_cast<uintptr_t>(pixels_.data());
    // Rounds the start up and the end down. With pages of 4096, a buffer at 4112 and 10000 bytes
    // to drop, from is 8192 and to is 12288: one page goes.
    const uintptr_t from = (begin + page - 1) / page * page;
    const uintptr_t to = (begin + bytes) / page * page;
    if (to <= from) return;
    // The vector keeps its size, but the dropped pages no longer hold the picture, so the flag
    // makes getPixels() reload all of it. If the call fails, the flag is left as it was.
    if (madvise(reinterpret_cast<void*>(from), to - from, MADV_DONTNEED) == 0) rowsGone_ = true;
#else
    (void)bytes;
#endif
}

void Texture2D::setReleaseHook(std::function<void(uint32_t handle)> hook) { releaseHook() = std::move(hook); }

}  // namespace engine
