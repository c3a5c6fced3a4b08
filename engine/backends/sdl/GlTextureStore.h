#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {
class Texture2D;
}

namespace engine::sdl {

// The GL textures that hold a GlRenderer's pictures, by Texture2D backend id.
//
// Texture2D pixels are uploaded on first use and again when their revision
// changes. A large picture is held as pages: strips of rows of at most
// pageBytes (and tiles no wider than the GPU allows), each with a border of
// its neighbours' pixels so that filtering across a seam reads the same
// texels as one texture would; each page is uploaded in one call, so a
// frame never has to allocate a whole location picture at once. Pictures
// offered ahead of their first draw (TextureUploadQueue) go up a page at a
// time within a budget per frame; the GL textures of released pictures are
// deleted a few megabytes a frame.
//
// The id stored in a Texture2D is one of this store's, never a raw GL name:
// after a low-memory drop every id is unknown and the picture is simply
// uploaded again. Uploading binds textures on unit 0; the renderer draws
// what it has batched first. Needs the renderer's GL context for its whole
// life.
class GlTextureStore {
public:
    // Part of a picture in one GL texture: the picture's pixels it draws,
    // and the pixels it holds (those plus a border of neighbours).
    struct Page {
        uint32_t gl = 0;
        int x = 0, y = 0, w = 0, h = 0;
        int sx = 0, sy = 0, sw = 0, sh = 0;
    };
    struct Entry {
        int width = 0, height = 0;
        std::vector<Page> pages;
        uint64_t revision = 0;  // the revision pages [0, pagesUp) hold
        size_t pagesUp = 0;
    };

    // Each frame first uploads up to this many bytes of the pictures offered
    // ahead of their first draw, page by page (at least one page a frame),
    // and at most kMaxUploadsAhead pictures, so a large picture is spread
    // over several frames and a frame never makes many textures at once; 0
    // leaves them to their first draw. A location's picture is about 9 MB.
    static constexpr size_t kDefaultUploadAheadBytes = 1u << 20;
    static constexpr int kMaxUploadsAhead = 4;
    // Pictures larger than this go to the GPU as pages of at most this size
    // (border included). A page's first upload makes the driver allocate and
    // clear its memory, which costs about a millisecond per megabyte on a
    // software driver.
    static constexpr size_t kDefaultPageBytes = 1u << 20;

    // Adds one to `uploads` for each picture whose pages have all gone up
    // (the renderer's frame statistics).
    explicit GlTextureStore(uint32_t& uploads) : uploads_(uploads) {}
    // Deletes every GL texture it holds.
    ~GlTextureStore();
    GlTextureStore(const GlTextureStore&) = delete;
    GlTextureStore& operator=(const GlTextureStore&) = delete;

    // The largest texture side the GPU takes.
    void setMaxTextureSize(int pixels) { maxTextureSize_ = pixels; }
    void setUploadAheadBytes(size_t bytes) { uploadAheadBytes_ = bytes; }
    // For pictures uploaded from now on.
    void setPageBytes(size_t bytes) { pageBytes_ = bytes < 64 ? 64 : bytes; }

    // The texture's pages, every one holding its current pixels (uploaded
    // now if need be); nullptr for no texture or an empty one.
    Entry* textureFor(const Texture2D* texture);
    // Its pages hold the texture's current pixels.
    bool isUploaded(const Texture2D& texture) const;
    // A frame's share of the pictures offered ahead.
    void uploadAhead();
    // The picture with this id has died: its GL textures go with the dying.
    void release(uint32_t id);
    // A frame's share of the dying textures.
    void deleteSomeDying() {
        if (!dying_.empty()) deleteDying(kDeleteBytesPerFrame);
    }
    // Every GL texture now (low-memory warning); live pictures upload again
    // when next drawn.
    void releaseAll();

    size_t count() const { return textures_.size(); }
    size_t dyingCount() const { return dying_.size(); }
    // Pages the picture with this id is held in (0 if none).
    size_t pageCount(uint32_t id) const;

private:
    // The texture's entry, laid out in pages for its current size.
    Entry& slotFor(const Texture2D& texture);
    void uploadPage(const std::vector<uint8_t>& pixels, int width, Page& page);
    std::vector<Page> layoutPages(int width, int height) const;
    void deleteDying(size_t bytes);

    uint32_t& uploads_;
    std::unordered_map<uint32_t, Entry> textures_;
    size_t uploadAheadBytes_ = kDefaultUploadAheadBytes;
    size_t pageBytes_ = kDefaultPageBytes;
    int maxTextureSize_ = 2048;
    std::vector<uint8_t> scratch_;  // a page's pixels when they are not whole rows
    // GL textures of released pictures (name, bytes), deleted a few
    // megabytes a frame.
    static constexpr size_t kDeleteBytesPerFrame = 4u << 20;
    std::vector<std::pair<uint32_t, size_t>> dying_;
    // The picture offered ahead whose pages are going up.
    std::weak_ptr<Texture2D> ahead_;
};

}  // namespace engine::sdl
