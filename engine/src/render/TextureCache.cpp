#include <atomic>
#include <mutex>
#include <unordered_set>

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
    ++stats_.mainThreadDecodes;
    auto tex = std::make_shared<Texture2D>(w, h, std::move(rgba), resourcePath);
    tex->setReloadable(true);
    textures_[resourcePath] = tex;
    pinned_[resourcePath] = tex;
    if (createdHook_) createdHook_(*tex);
    return tex;
}

void TextureCache::adopt(const std::string& resourcePath, int width, int height, std::vector<uint8_t> rgba) {
    ++stats_.workerDecodes;
    if (getTextureForKey(resourcePath)) return;  // loaded meanwhile
    auto tex = std::make_shared<Texture2D>(width, height, std::move(rgba), resourcePath);
    tex->setReloadable(true);
    textures_[resourcePath] = tex;
    pinned_[resourcePath] = tex;
    if (createdHook_) createdHook_(*tex);
}

std::shared_ptr<TexturePrefetch> TextureCache::prefetch(std::vector<std::string> resourcePaths) {
    std::vector<std::string> todo;
    std::unordered_set<std::string> seen;
    for (auto& p : resourcePaths) {
        if (p.empty() || getTextureForKey(p) || !seen.insert(p).second) continue;
        todo.push_back(std::move(p));
    }
    std::shared_ptr<TexturePrefetch> batch(new TexturePrefetch(std::move(todo)));
    if (!decoder_) {
        ENGINE_LOG_ERROR("TextureCache: no image decoder installed, cannot prefetch pictures");
        batch->paths_.clear();
        return batch;
    }
    batch->start(decoder_);
    return batch;
}

// ------------------------------------------------------------ TexturePrefetch

struct TexturePrefetch::Shared {
    std::mutex mutex;
    std::vector<Decoded> ready;  // decoded, not yet in the cache
    std::atomic<size_t> decoded{0};
    std::atomic<bool> stop{false};
};

void TexturePrefetch::start(std::shared_ptr<IImageDecoder> decoder) {
    shared_ = std::make_shared<Shared>();
    if (paths_.empty()) return;
    // The worker reads files and decodes; it touches nothing else of the
    // engine. Failures are left for addImage to report where they matter.
    worker_ = std::thread([paths = paths_, shared = shared_, decoder = std::move(decoder)] {
        struct Finished {
            IImageDecoder& decoder;
            ~Finished() { decoder.threadFinished(); }
        } finished{*decoder};
        const FileUtils& files = FileUtils::getInstance();
        for (const auto& path : paths) {
            if (shared->stop.load()) return;
            Decoded d;
            d.path = path;
            if (files.isFileExist(path)) {
                FileReadResult file = files.readFile(path);
                std::string error;
                d.ok = file && decoder->decode(file.data, path, d.width, d.height, d.rgba, error);
            }
            {
                std::lock_guard lock(shared->mutex);
                shared->ready.push_back(std::move(d));
            }
            shared->decoded.fetch_add(1);
        }
    });
}

TexturePrefetch::~TexturePrefetch() {
    if (shared_) shared_->stop = true;
    if (worker_.joinable()) worker_.join();
}

size_t TexturePrefetch::decodedCount() const { return shared_ ? shared_->decoded.load() : paths_.size(); }

void TexturePrefetch::poll() {
    if (!shared_) return;
    std::vector<Decoded> ready;
    {
        std::lock_guard lock(shared_->mutex);
        ready.swap(shared_->ready);
    }
    for (auto& d : ready)
        if (d.ok) TextureCache::getInstance().adopt(d.path, d.width, d.height, std::move(d.rgba));
}

void TexturePrefetch::finish() {
    if (worker_.joinable()) worker_.join();
    poll();
}

void TextureCache::removeUnusedTextures() {
    pinned_.clear();
    std::erase_if(textures_, [](const auto& kv) { return kv.second.expired(); });
}

void TextureCache::removeAllTextures() {
    pinned_.clear();
    textures_.clear();
}

size_t TextureCache::liveBytes() const {
    size_t bytes = 0;
    for (const auto& kv : textures_)
        if (auto t = kv.second.lock())
            bytes += static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getPixelsHigh()) * 4u;
    return bytes;
}

size_t TextureCache::size() const {
    size_t n = 0;
    for (const auto& kv : textures_)
        if (!kv.second.expired()) ++n;
    return n;
}

}  // namespace engine
