#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/core/Threads.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"

#if ENGINE_THREADS && defined(__linux__)
#include <sched.h>
#endif

namespace engine {

namespace {

// The cores this process may run on: a process held to two cores of a
// larger machine decodes on one worker, not on as many as the machine has.
[[maybe_unused]] unsigned usableCores() {
#if ENGINE_THREADS && defined(__linux__)
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) return static_cast<unsigned>(CPU_COUNT(&set));
#endif
    return std::thread::hardware_concurrency();
}

}  // namespace

TextureCache& TextureCache::getInstance() {
    static TextureCache cache;
    return cache;
}

void TextureCache::setDecoder(std::shared_ptr<IImageDecoder> decoder) { decoder_ = std::move(decoder); }

// An entry whose texture has died gives null, just like an unknown path. Looking a texture up does
// not pin it.
std::shared_ptr<Texture2D> TextureCache::getTextureForKey(const std::string& resourcePath) const {
    auto it = textures_.find(resourcePath);
    if (it == textures_.end()) return nullptr;
    return it->second.lock();
}

std::shared_ptr<TexturePrefetch> TextureCache::decodingBatch(const std::string& resourcePath) {
    std::erase_if(live_, [](const auto& w) { return w.expired(); });
    for (const auto& w : live_)
        if (auto batch = w.lock(); batch && batch->isPending(resourcePath)) return batch;
    return nullptr;
}

std::shared_ptr<Texture2D> TextureCache::addImage(const std::string& resourcePath) {
    if (auto existing = getTextureForKey(resourcePath)) {
        pinned_[resourcePath] = existing;
        return existing;
    }
    if (auto batch = decodingBatch(resourcePath)) {
        batch->waitFor(resourcePath);
        if (auto decoded = getTextureForKey(resourcePath)) {
            pinned_[resourcePath] = decoded;
            return decoded;
        }
        // The worker could not read or decode it: decoded here, to report why.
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
    // Counts the decode even when its result is thrown away on the next line.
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
    std::vector<std::string> todo, joinedPaths;
    std::vector<std::shared_ptr<Texture2D>> held;
    std::vector<std::shared_ptr<TexturePrefetch>> joined;
    std::unordered_set<std::string> seen;
    for (auto& p : resourcePaths) {
        if (p.empty() || !seen.insert(p).second) continue;
        if (auto cached = getTextureForKey(p)) {
            held.push_back(std::move(cached));
        } else if (auto other = decodingBatch(p)) {
            if (std::find(joined.begin(), joined.end(), other) == joined.end()) joined.push_back(std::move(other));
            joinedPaths.push_back(std::move(p));
        } else {
            todo.push_back(std::move(p));
        }
    }
    std::shared_ptr<TexturePrefetch> batch(new TexturePrefetch(std::move(todo)));
    batch->held_ = std::move(held);
    batch->joined_ = std::move(joined);
    batch->joinedPaths_ = std::move(joinedPaths);
    live_.push_back(batch);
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
    std::condition_variable decodedOne;
    std::vector<Decoded> ready;  // decoded, not yet in the cache
    std::vector<uint8_t> done;   // by picture: decoded (under the mutex)
    size_t readyBytes = 0;       // pixels in `ready` (under the mutex)
    int decoding = 0;            // workers decoding now (under the mutex)
    std::condition_variable resume;
    // The main thread waits for this batch: no holding back.
    std::atomic<bool> fullSpeed{false};
    std::atomic<size_t> decoded{0};
    std::atomic<size_t> next{0};  // the next picture a worker takes
    std::atomic<bool> stop{false};
};

namespace {

// Reads and decodes the next picture of the list no one has taken yet;
// false when none is left (or the batch is being dropped). A worker
// (`mayHoldBack`) first waits while a GPU backend is behind: while it takes
// the decoded pictures a few a frame, one worker decodes, and only while
// less than a budget of them wait for it (with what the backend is still to
// let go of), so a scene's pictures are not held twice, decoded and on the
// GPU, beside the last scene's.
bool decodeNext(const std::vector<std::string>& paths, TexturePrefetch::Shared& shared, IImageDecoder& decoder,
                bool mayHoldBack) {
    const size_t i = shared.next.fetch_add(1);
    if (i >= paths.size() || shared.stop.load()) return false;
    {
        auto& uploads = TextureUploadQueue::getInstance();
        std::unique_lock lock(shared.mutex);
        auto holdBack = [&] {
            return mayHoldBack && !shared.stop.load() && !shared.fullSpeed.load() && uploads.isConsumed() &&
                   (shared.decoding > 0 ||
                    uploads.waitingBytes() + uploads.lettingGoBytes() + shared.readyBytes >=
                        TexturePrefetch::kWaitingBudgetBytes);
        };
        while (holdBack()) shared.resume.wait_for(lock, std::chrono::milliseconds(2));
        ++shared.decoding;
    }
    if (shared.stop.load()) return false;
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
        --shared.decoding;
        shared.readyBytes += d.rgba.size();
        shared.ready.push_back(std::move(d));
        shared.done[i] = 1;
    }
    shared.decoded.fetch_add(1);
    shared.decodedOne.notify_all();
    return true;
}

}  // namespace

void TexturePrefetch::start(std::shared_ptr<IImageDecoder> decoder) {
    shared_ = std::make_shared<Shared>();
    shared_->done.assign(paths_.size(), 0);
    if (paths_.empty()) return;
#if ENGINE_THREADS
    // Workers read files and decode, taking the next picture of the list
    // each; they touch nothing else of the engine. Failures are left for
    // addImage to report where they matter. As many as there are cores
    // (the main thread mostly waits for the pictures while they decode),
    // at most a few: that is enough for a scene's pictures.
    const size_t count = std::min<size_t>({paths_.size(), std::max(1u, usableCores()), kMaxWorkers});
    for (size_t w = 0; w < count; ++w)
        workers_.emplace_back([paths = paths_, shared = shared_, decoder] {
            struct Finished {
                IImageDecoder& decoder;
                ~Finished() { decoder.threadFinished(); }
            } finished{*decoder};
            while (decodeNext(paths, *shared, *decoder, true)) {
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

void TexturePrefetch::goFullSpeed() {
    if (!shared_) return;
    shared_->fullSpeed = true;
    shared_->resume.notify_all();
}

TexturePrefetch::~TexturePrefetch() {
    if (shared_) {
        shared_->stop = true;
        shared_->resume.notify_all();
    }
    joinWorkers();
}

// Without shared state no worker was started, and the batch counts as complete.
size_t TexturePrefetch::decodedCount() const { return shared_ ? shared_->decoded.load() : paths_.size(); }

bool TexturePrefetch::isDecoded() const {
    if (decodedCount() != paths_.size()) return false;
    for (const auto& other : joined_)
        if (!other->isDecoded()) return false;
    return true;
}

void TexturePrefetch::poll() {
    // What the batches it joined have decoded enters too: as early, and so
    // goes to the GPU during the same loading frames.
    auto& cache = TextureCache::getInstance();
    for (const auto& other : joined_) other->poll();
    // Held by the batch from the moment they are in the cache: pictures
    // dropped from the cache meanwhile (a scene that went, memory that ran
    // short) are not decoded again when the scene is built.
    for (auto it = joinedPaths_.begin(); it != joinedPaths_.end();) {
        if (auto t = cache.getTextureForKey(*it)) {
            held_.push_back(std::move(t));
            it = joinedPaths_.erase(it);
        } else {
            ++it;
        }
    }
    if (!shared_) return;
#if !ENGINE_THREADS
    // Pictures until a frame's share of time is used: at least one, so a
    // batch always moves on.
    if (decoder_) {
        const auto started = std::chrono::steady_clock::now();
        while (decodeNext(paths_, *shared_, *decoder_, false) &&
               std::chrono::steady_clock::now() - started < kPollBudget) {
        }
    }
#endif
    std::vector<Decoded> ready;
    {
        std::lock_guard lock(shared_->mutex);
        ready.swap(shared_->ready);
        shared_->readyBytes = 0;
    }
    for (auto& d : ready) {
        polled_.insert(d.path);
        if (!d.ok) continue;
        cache.adopt(d.path, d.width, d.height, std::move(d.rgba), std::move(d.coverage));
        if (auto t = cache.getTextureForKey(d.path)) held_.push_back(std::move(t));
    }
}

void TexturePrefetch::finish() {
    goFullSpeed();
    joinWorkers();
#if !ENGINE_THREADS
    if (decoder_ && shared_)
        while (decodeNext(paths_, *shared_, *decoder_, false)) {
        }
#endif
    poll();
    finished_ = true;
    auto& cache = TextureCache::getInstance();
    // Those another batch was decoding: waited for, then kept like the
    // ones cached at the start.
    for (const auto& path : joinedPaths_) {
        for (const auto& other : joined_)
            if (other->isPending(path)) other->waitFor(path);
        if (auto t = cache.getTextureForKey(path)) held_.push_back(std::move(t));
    }
    joinedPaths_.clear();
    joined_.clear();
    // What the batch held (cached at the start, or entered by it) is the
    // cache's to keep again.
    for (auto& t : held_) cache.pinned_[t->getKey()] = std::move(t);
    held_.clear();
}

bool TexturePrefetch::isPending(const std::string& resourcePath) const {
    if (finished_ || !shared_) return false;
    const auto it = std::find(paths_.begin(), paths_.end(), resourcePath);
    if (it == paths_.end()) return false;
    // Entered: the cache has it (or had it; either way not through here).
    return !TextureCache::getInstance().getTextureForKey(resourcePath) && !polled_.count(resourcePath);
}

void TexturePrefetch::waitFor(const std::string& resourcePath) {
    const auto it = std::find(paths_.begin(), paths_.end(), resourcePath);
    if (it == paths_.end() || !shared_) return;
    const size_t i = static_cast<size_t>(it - paths_.begin());
    goFullSpeed();
#if ENGINE_THREADS
    {
        std::unique_lock lock(shared_->mutex);
        shared_->decodedOne.wait(lock, [&] { return shared_->done[i] != 0; });
    }
#else
    // Decoded here, in list order, up to it.
    if (decoder_)
        while (!shared_->done[i] && decodeNext(paths_, *shared_, *decoder_, false)) {
        }
#endif
    poll();
}

void TextureCache::removeUnusedTextures() {
    // The pins go first: textures held by nothing else die here, and their entries are then found
    // expired.
    pinned_.clear();
    std::erase_if(textures_, [](const auto& kv) { return kv.second.expired(); });
}

// Textures held elsewhere live on but are no longer found, so addImage would decode a second copy.
void TextureCache::removeAllTextures() {
    pinned_.clear();
    textures_.clear();
}

// Works from picture size, so pixels released from memory still count: 256x256 gives 262144 bytes.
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
