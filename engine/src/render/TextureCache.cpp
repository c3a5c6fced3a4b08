#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"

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
    PictureCoverage coverage = PictureCoverage::measure(w, h, rgba.data());
    auto tex = std::make_shared<Texture2D>(w, h, std::move(rgba), resourcePath);
    tex->setCoverage(std::move(coverage));
    tex->setReloadable(true);
    textures_[resourcePath] = tex;
    pinned_[resourcePath] = tex;
    if (createdHook_) createdHook_(*tex);
    return tex;
}

void TextureCache::adopt(const std::string& resourcePath, int width, int height, std::vector<uint8_t> rgba,
                         PictureCoverage coverage) {
    ++stats_.workerDecodes;
    if (getTextureForKey(resourcePath)) return;  // loaded meanwhile
    auto tex = std::make_shared<Texture2D>(width, height, std::move(rgba), resourcePath);
    tex->setCoverage(std::move(coverage));
    tex->setReloadable(true);
    textures_[resourcePath] = tex;
    pinned_[resourcePath] = tex;
    // A coming scene's picture goes to the GPU backend's upload queue rather
    // than up at once (the created hook): the backend uploads a few
    // megabytes of them a frame and frees each copy when it is up, so the
    // loading screen's frames stay short.
    TextureUploadQueue::getInstance().offer(tex);
}

std::shared_ptr<TexturePrefetch> TextureCache::prefetch(std::vector<std::string> resourcePaths) {
    std::vector<std::string> todo;
    std::vector<std::shared_ptr<Texture2D>> held;
    std::unordered_set<std::string> seen;
    for (auto& p : resourcePaths) {
        if (p.empty() || !seen.insert(p).second) continue;
        if (auto cached = getTextureForKey(p)) held.push_back(std::move(cached));
        else todo.push_back(std::move(p));
    }
    std::shared_ptr<TexturePrefetch> batch(new TexturePrefetch(std::move(todo)));
    batch->held_ = std::move(held);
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
    std::atomic<size_t> next{0};  // the next picture a worker takes
    std::atomic<bool> stop{false};
};

namespace {

// Reads and decodes the next picture of the list no one has taken yet;
// false when none is left (or the batch is being dropped).
bool decodeNext(const std::vector<std::string>& paths, TexturePrefetch::Shared& shared, IImageDecoder& decoder) {
    const size_t i = shared.next.fetch_add(1);
    if (i >= paths.size() || shared.stop.load()) return false;
    TexturePrefetch::Decoded d;
    d.path = paths[i];
    const FileUtils& files = FileUtils::getInstance();
    if (files.isFileExist(d.path)) {
        FileReadResult file = files.readFile(d.path);
        std::string error;
        d.ok = file && decoder.decode(file.data, d.path, d.width, d.height, d.rgba, error);
        if (d.ok) d.coverage = PictureCoverage::measure(d.width, d.height, d.rgba.data());
    }
    {
        std::lock_guard lock(shared.mutex);
        shared.ready.push_back(std::move(d));
    }
    shared.decoded.fetch_add(1);
    return true;
}

}  // namespace

void TexturePrefetch::start(std::shared_ptr<IImageDecoder> decoder) {
    shared_ = std::make_shared<Shared>();
    if (paths_.empty()) return;
#if ENGINE_THREADS
    // Workers read files and decode, taking the next picture of the list
    // each; they touch nothing else of the engine. Failures are left for
    // addImage to report where they matter. One core stays for the main
    // thread; a few workers are enough for a scene's pictures.
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    const size_t count = std::min<size_t>({paths_.size(), cores - 1, kMaxWorkers});
    for (size_t w = 0; w < count; ++w)
        workers_.emplace_back([paths = paths_, shared = shared_, decoder] {
            struct Finished {
                IImageDecoder& decoder;
                ~Finished() { decoder.threadFinished(); }
            } finished{*decoder};
            while (decodeNext(paths, *shared, *decoder)) {
            }
        });
#else
    // No threads: poll() decodes a few pictures each frame, so the loading
    // screen still moves, and finish() the rest.
    decoder_ = std::move(decoder);
#endif
}

void TexturePrefetch::joinWorkers() {
    for (auto& w : workers_)
        if (w.joinable()) w.join();
    workers_.clear();
}

TexturePrefetch::~TexturePrefetch() {
    if (shared_) shared_->stop = true;
    joinWorkers();
}

size_t TexturePrefetch::decodedCount() const { return shared_ ? shared_->decoded.load() : paths_.size(); }

void TexturePrefetch::poll() {
    if (!shared_) return;
#if !ENGINE_THREADS
    // Pictures until a frame's share of time is used: at least one, so a
    // batch always moves on.
    if (decoder_) {
        const auto started = std::chrono::steady_clock::now();
        while (decodeNext(paths_, *shared_, *decoder_) &&
               std::chrono::steady_clock::now() - started < kPollBudget) {
        }
    }
#endif
    std::vector<Decoded> ready;
    {
        std::lock_guard lock(shared_->mutex);
        ready.swap(shared_->ready);
    }
    for (auto& d : ready)
        if (d.ok)
            TextureCache::getInstance().adopt(d.path, d.width, d.height, std::move(d.rgba), std::move(d.coverage));
}

void TexturePrefetch::finish() {
    joinWorkers();
#if !ENGINE_THREADS
    if (decoder_ && shared_)
        while (decodeNext(paths_, *shared_, *decoder_)) {
        }
#endif
    poll();
    // What was cached at the start is the cache's to keep again.
    auto& cache = TextureCache::getInstance();
    for (auto& t : held_) cache.pinned_[t->getKey()] = std::move(t);
    held_.clear();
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
