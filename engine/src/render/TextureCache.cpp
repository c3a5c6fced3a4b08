#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"

namespace engine {

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setDecoder(std::shared_ptr<IImageDecoder> decoder) { decoder_ = std::move(decoder); }

std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& resourcePath) const {
    auto it = textures_.find(resourcePath);
    if (it == textures_.end()) return nullptr;
    return it->second.lock();
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& resourcePath) {
    if (auto existing = getTextureForKey(resourcePath)) {
        pinned_[resourcePath] = existing;
        return existing;
    }
    if (resourcePath.empty()) {
        ENGINE_LOG_ERROR("TextureCache: empty picture name");
        return nullptr;
    }
    if (!decoder_) {
        ENGINE_LOG_ERROR("TextureCache: no image decoder installed, cannot load '%s'", resourcePath.c_str());
        return nullptr;
    }
    FileReadResult file = FileUtils::getInstance().readFile(resourcePath);
    if (!file) {
        ENGINE_LOG_ERROR("TextureCache: cannot read picture '%s': %s", resourcePath.c_str(), file.error.c_str());
        return nullptr;
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string error;
    if (!decoder_->decode(file.data, resourcePath, w, h, rgba, error)) {
        ENGINE_LOG_ERROR("TextureCache: cannot decode picture '%s': %s", resourcePath.c_str(), error.c_str());
        return nullptr;
    }
    auto tex = std::make_shared<Texture2D>(w, h, std::move(rgba), resourcePath);
    textures_[resourcePath] = tex;
    pinned_[resourcePath] = tex;
    return tex;
}

void TextureCache::removeUnusedTextures() {
    pinned_.clear();
    std::erase_if(textures_, [](const auto& kv) { return kv.second.expired(); });
}

void TextureCache::removeAllTextures() {
    pinned_.clear();
    textures_.clear();
}

size_t TextureCache::size() const {
    size_t n = 0;
    for (const auto& kv : textures_)
        if (!kv.second.expired()) ++n;
    return n;
}

}  // namespace engine
