#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/core/Geometry.h"
#include "engine/render/PictureCoverage.h"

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
    // The pixels; a picture that gave them up is read from its file again.
    const std::vector<uint8_t>& getPixels() const;
    const std::string& getKey() const { return key_; }

    // A texture made from a picture file (its key is the resource name) can
    // give its pixels up once a GPU backend holds them: the memory of a
    // picture is then kept once, not twice. The texture cache marks its
    // pictures so; text gives its pixels up through a pixel source (below),
    // and other made pixels are kept.
    void setReloadable(bool on) { reloadable_ = on; }
    bool isReloadable() const { return reloadable_; }
    // Pixels made rather than read (text): how to make them again. With it
    // a texture without a file gives its pixels up once the GPU holds them
    // and makes them again when asked; it goes with the next new pixels, so
    // whoever replaces them sets the source that makes the new ones.
    using PixelSource = std::function<bool(int& width, int& height, std::vector<uint8_t>& rgba)>;
    void setPixelSource(PixelSource source) {
        source_ = std::move(source);
        reloadable_ = static_cast<bool>(source_);
    }
    // Backend: the GPU has these pixels; a reloadable texture frees its copy.
    void releasePixels() const;
    bool hasPixels() const { return !released_; }
    // Backend: the GPU has rows [0, rows) and the backend reads them no
    // more (a large picture going up page by page over frames); a
    // reloadable texture gives back the memory of those rows now, in whole
    // pages of memory, rather than all of it with the last page. Asked for
    // its pixels before it frees them all, it reads its file again.
    void releaseRowsBefore(int rows) const;
    // Backend: the pixels to upload from, the rows given back included
    // (their contents are gone); read again only when all were given up.
    const std::vector<uint8_t>& pixelsForUpload() const { return released_ ? getPixels() : pixels_; }

    // Replaces the pixels (text re-rendered, for one); the backend re-uploads
    // when it sees the revision change.
    void updatePixels(int width, int height, std::vector<uint8_t> rgba);
    uint64_t getRevision() const { return revision_; }

    // Which parts of the picture show (measured where it was decoded, off
    // the main thread for a prefetched one); new pixels make it unknown.
    void setCoverage(PictureCoverage coverage) { coverage_ = std::move(coverage); }
    const PictureCoverage& getCoverage() const { return coverage_; }

    // Backend bookkeeping: the GPU backend's handle for these pixels and the
    // revision it uploaded. The backend writes it while drawing, through the
    // const textures the render queue hands it: uploading does not change
    // what the texture is, so the slot is mutable and only the backend
    // writes it.
    struct BackendSlot {
        uint32_t handle = 0;
        uint64_t uploadedRevision = 0;
    };
    BackendSlot& backendSlot() const { return backend_; }
    uint32_t getBackendHandle() const { return backend_.handle; }
    uint64_t getUploadedRevision() const { return backend_.uploadedRevision; }
    // The GPU backend installs this to free handles of textures that die.
    static void setReleaseHook(std::function<void(uint32_t handle)> hook);

private:
    int width_;
    int height_;
    // Mutable: giving the pixels up and reading them again does not change
    // what the texture shows.
    mutable std::vector<uint8_t> pixels_;
    std::string key_;
    uint64_t revision_ = 1;
    bool reloadable_ = false;
    mutable bool released_ = false;
    mutable bool rowsGone_ = false;  // some rows given back (releaseRowsBefore)
    PictureCoverage coverage_;
    mutable BackendSlot backend_;
    PixelSource source_;
};

// Turns encoded image bytes (PNG, JPEG, SVG...) into RGBA8 pixels.
class IImageDecoder {
public:
    virtual ~IImageDecoder() = default;
    // On failure returns false and fills `error`.
    virtual bool decode(const std::string& bytes, const std::string& nameForErrors, int& width, int& height,
                        std::vector<uint8_t>& rgba, std::string& error) = 0;
    // Called on a worker thread that decoded pictures, just before it ends:
    // a decoder that keeps state per thread (a library's error text, say)
    // releases it here.
    virtual void threadFinished() {}
};

class TexturePrefetch;

// Textures by resource path. Holds them weakly plus a strong set of recently
// used ones, so a picture shared by many sprites is decoded once and memory
// is given back when nothing uses it (or on a low-memory warning).
//
// Pictures a coming scene needs can be decoded ahead on a worker thread
// (prefetch): the worker only reads and decodes; each picture enters the
// cache on the main thread, through the director's main-thread queue or when
// the caller finishes the prefetch. The cache itself is main-thread only.
class TextureCache {
public:
    struct Stats {
        uint64_t mainThreadDecodes = 0;  // pictures decoded inside addImage
        uint64_t workerDecodes = 0;      // pictures decoded by a prefetch
    };

    static TextureCache& getInstance();
    // The decoder must be safe to call from a worker thread for prefetches.
    void setDecoder(std::shared_ptr<IImageDecoder> decoder);
    IImageDecoder* getDecoder() const { return decoder_.get(); }

    // Starts decoding these pictures on a worker thread (empty or repeated
    // names are skipped). Those already cached are not decoded again but
    // held by the batch until it is finished: the scene that shows them now
    // may go, and release its pictures, before the coming one is built.
    // Those another live batch is decoding are not decoded twice: the new
    // batch waits for them when it is finished, and holds them too.
    // Keep the result until the scene that needs them is built, then
    // finish() it.
    std::shared_ptr<TexturePrefetch> prefetch(std::vector<std::string> resourcePaths);
    const Stats& getStats() const { return stats_; }
    void resetStats() { stats_ = Stats{}; }
    // A GPU backend installs this to take each new picture as it enters the
    // cache (main thread): it uploads it at once and the picture frees its
    // copy, so a scene's pictures are never all held twice at the same time.
    using CreatedHook = std::function<void(const Texture2D&)>;
    void setCreatedHook(CreatedHook hook) { createdHook_ = std::move(hook); }

    // Decoded through FileUtils and the decoder; nullptr (and a logged error
    // naming the path) when missing or undecodable. A picture a live batch
    // is decoding is waited for instead: it is decoded once, off the main
    // thread, and a scene built while its pictures decode waits only for
    // those it has reached.
    std::shared_ptr<Texture2D> addImage(const std::string& resourcePath);
    std::shared_ptr<Texture2D> getTextureForKey(const std::string& resourcePath) const;
    // Drops the cache's own references; textures still used by nodes live on.
    void removeUnusedTextures();
    void removeAllTextures();
    size_t size() const;
    // Decoded bytes (width x height x 4) of the cached textures still alive.
    size_t liveBytes() const;

private:
    friend class TexturePrefetch;
    TextureCache() = default;
    void adopt(const std::string& resourcePath, int width, int height, std::vector<uint8_t> rgba,
               PictureCoverage coverage);
    // The live batch that has `resourcePath` still to enter the cache, or null.
    std::shared_ptr<TexturePrefetch> decodingBatch(const std::string& resourcePath);
    std::shared_ptr<IImageDecoder> decoder_;
    std::vector<std::weak_ptr<TexturePrefetch>> live_;
    CreatedHook createdHook_;
    Stats stats_;
    std::unordered_map<std::string, std::weak_ptr<Texture2D>> textures_;
    std::unordered_map<std::string, std::shared_ptr<Texture2D>> pinned_;
};

// A batch of pictures being decoded off the main thread (on it, a few each
// poll, in a build without threads). Main-thread methods only; the workers
// are joined when the batch is finished or dropped. While a GPU backend
// takes the decoded pictures from the upload queue a few a frame, the
// workers hold back once kWaitingBudgetBytes of them wait for it, until the
// main thread waits for the batch itself.
class TexturePrefetch : public std::enable_shared_from_this<TexturePrefetch> {
public:
    // Decoded bytes that may wait for a GPU backend that takes them, before
    // the workers hold back (a location's picture is about 9 MB).
    static constexpr size_t kWaitingBudgetBytes = size_t{8} << 20;
    ~TexturePrefetch();
    TexturePrefetch(const TexturePrefetch&) = delete;
    TexturePrefetch& operator=(const TexturePrefetch&) = delete;

    // Pictures decoded so far (entered into the cache or waiting to be).
    size_t decodedCount() const;
    size_t size() const { return paths_.size(); }
    // Every picture decoded, those of the batches it joined too.
    bool isDecoded() const;
    // Enters the pictures decoded so far into the cache (the joined batches'
    // too), without waiting (without threads, decodes the next few first).
    void poll();
    // Waits for the worker and enters every decoded picture into the cache
    // now. A picture the worker could not read or decode is left to
    // addImage, which reports it where it is used.
    void finish();
    // Waits until `resourcePath` (one of this batch's) is decoded (without
    // threads, decodes up to it) and enters what is decoded so far into the
    // cache.
    void waitFor(const std::string& resourcePath);
    // `resourcePath` is one of this batch's and not in the cache yet
    // through it (not decoded, or decoded and not entered).
    bool isPending(const std::string& resourcePath) const;

    // Shared with the decoding step (the workers', or the main thread's
    // without threads).
    struct Decoded {
        std::string path;
        int width = 0, height = 0;
        std::vector<uint8_t> rgba;
        PictureCoverage coverage;
        bool ok = false;
    };
    struct Shared;

private:
    friend class TextureCache;
    explicit TexturePrefetch(std::vector<std::string> paths) : paths_(std::move(paths)) {}
    void start(std::shared_ptr<IImageDecoder> decoder);

    std::vector<std::string> paths_;
    // Cached at the start, or entered by the batch since: kept until finished.
    std::vector<std::shared_ptr<Texture2D>> held_;
    // Pictures another batch was decoding at the start, and those batches.
    std::vector<std::string> joinedPaths_;
    std::vector<std::shared_ptr<TexturePrefetch>> joined_;
    // Pictures handed to the cache (decoded or failed).
    std::unordered_set<std::string> polled_;
    bool finished_ = false;
    std::shared_ptr<Shared> shared_;
    static constexpr size_t kMaxWorkers = 4;
    void joinWorkers();
    // The main thread waits for the batch: the workers stop holding back.
    void goFullSpeed();
    std::vector<std::thread> workers_;
    // Without threads the main thread decodes, in poll() for about this
    // long a frame.
    std::shared_ptr<IImageDecoder> decoder_;
    static constexpr std::chrono::milliseconds kPollBudget{8};
};

}  // namespace engine
