#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

// Decoded RGBA8 pixels (rows top to bottom, not premultiplied) plus the
// handle a GPU backend keeps for them. Headless there is no handle; the
// pixels and sizes are still real.
class Texture2D {
public:
    Texture2D(int width, int height, std::vector<uint8_t> rgba, std::string key);
    ~Texture2D();
    Texture2D(const Texture2D&) = delete;
    Texture2D& operator=(const Texture2D&) = delete;

    int getPixelsWide() const { return width_; }
    int getPixelsHigh() const { return height_; }
    Size getContentSize() const { return Size{static_cast<float>(width_), static_cast<float>(height_)}; }
    const std::vector<uint8_t>& getPixels() const { return pixels_; }
    const std::string& getKey() const { return key_; }

    // Replaces the pixels (text re-rendered, for one); the backend re-uploads
    // when it sees the revision change.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t getRevision() const { return revision_; }

    // Backend bookkeeping.
    uint32_t getBackendHandle() const { return handle_; }
    uint64_t getUploadedRevision() const { return uploadedRevision_; }
    void setBackendHandle(uint32_t handle, uint64_t uploadedRevision) {
        handle_ = handle;
        uploadedRevision_ = uploadedRevision;
    }
    // The GPU backend installs this to free handles of textures that die.
    static void setReleaseHook(std::function<void(uint32_t handle)> hook);

private:
    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
    std::string key_;
    uint64_t revision_ = 1;
    uint32_t handle_ = 0;
    uint64_t uploadedRevision_ = 0;
};

// Turns encoded image bytes (PNG, JPEG, SVG...) into RGBA8 pixels.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    // On failure returns false and fills `error`.
    virtual bool decode(const std::string& bytes, const std::string& nameForErrors, int& width, int& height,
                        std::vector<uint8_t>& rgba, std::string& error) = 0;
};

// Textures by resource path. Holds them weakly plus a strong set of recently
// used ones, so a picture shared by many sprites is decoded once and memory
// is given back when nothing uses it (or on a low-memory warning).
class TextureCache {
public:
    static TextureCache& getInstance();
    void setDecoder(std::shared_ptr<IImageDecoder> decoder);
    IImageDecoder* getDecoder() const { return decoder_.get(); }

    // Decoded through FileUtils and the decoder; nullptr (and a logged error
    // naming the path) when missing or undecodable.
    std::shared_ptr<Texture2D> addImage(const std::string& resourcePath);
    std::shared_ptr<Texture2D> getTextureForKey(const std::string& resourcePath) const;
    // Drops the cache's own references; textures still used by nodes live on.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const;

private:
    TextureCache() = default;
    std::shared_ptr<IImageDecoder> decoder_;
    std::unordered_map<std::string, std::weak_ptr<Texture2D>> textures_;
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> pinned_;
};

}  // namespace engine
