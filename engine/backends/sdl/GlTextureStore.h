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
// A small picture (both sides at most kSheetMaxSide, one page) is held in a
// sheet: a shared GL texture of many, each with a border of copies of its
// edge pixels, so that filtering at its edge reads what clamping its own
// texture would. Quads of pictures from one sheet draw in one call: a
// location's clutter of sixty pictures makes a few draws instead of sixty.
// (The picture's texture coordinates are scaled into the sheet, which can
// round a texel's weight differently: a pixel may differ by a level.) A
// shader other than the standard one reads the picture's own coordinates,
// so it is given a texture of the picture's own (ownTexture), made when
// first asked for.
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
        // In a sheet: where the picture's pixel (0, 0) lies in the sheet,
        // and the sheet's size.
        int tx = 0, ty = 0, tw = 0, th = 0;
        int sheet = -1;  // the sheet it lies in, -1 for a texture of its own
    };
    struct Entry {
        int width = 0, height = 0;
        std::vector<Page> pages;
        uint64_t revision = 0;  // the revision pages [0, pagesUp) hold
        size_t pagesUp = 0;
        // Its pages hold only the parts of it that show (its coverage).
        bool regions = false;
        // A texture of the picture's own beside its place in a sheet or its
        // parts, for a shader of its own; 0 until asked for.
        uint32_t own = 0;
        uint64_t ownRevision = 0;
    };
    // Pages with both sides at most this go into sheets.
    static constexpr int kSheetMaxSide = 255;
    // A picture that shows in less than this share of its area (its
    // coverage) is held only where it shows.
    struct Share {
        size_t num, den;
    };
    static constexpr Share kRegionsBelow{3, 4};
    // A sheet's width and largest height. A new sheet is as high as the
    // small pictures waiting to go up need, from kSheetMinHeight: the room
    // left in the last one is the memory sheets waste.
    static constexpr int kSheetWidth = 1024;
    static constexpr int kSheetHeight = 1024;
    static constexpr int kSheetMinHeight = 256;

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
    // Off: no picture goes into a sheet (for pictures uploaded from now on).
    void setUsesSheets(bool on) { usesSheets_ = on; }
    // Off: every picture is held whole (for pictures uploaded from now on).
    void setLayoutsRegions(bool on) { layoutsRegions_ = on; }

    // The texture's pages, every one holding its current pixels (uploaded
    // now if need be); nullptr for no texture or an empty one.
    Entry* textureFor(const Texture2D* texture);
    // A GL texture of the picture alone, with its current pixels: its page
    // for a picture of one page of its own, a copy made now for one in a
    // sheet (its first page for a picture of several). 0 for none.
    uint32_t ownTexture(const Texture2D* texture);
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
    size_t sheetCount() const {
        size_t n = 0;
        for (const Sheet& sh : sheets_) n += sh.gl != 0;
        return n;
    }
    size_t dyingCount() const { return dying_.size(); }
    // Pages the picture with this id is held in (0 if none).
    size_t pageCount(uint32_t id) const;

private:
    // The texture's entry, laid out in pages for its current size.
    Entry& slotFor(const Texture2D& texture);
    void uploadPage(const std::vector<uint8_t>& pixels, int width, Page& page);
    // Pages for the part (x, y, w, h) of a picture of pictureW x pictureH.
    std::vector<Page> layoutPages(int x, int y, int w, int h, int pictureW, int pictureH) const;
    void deleteDying(size_t bytes);
    // Tells the upload queue what this store is still to let go of.
    void tellLettingGo();

    uint32_t& uploads_;
    std::unordered_map<uint32_t, Entry> textures_;
    size_t uploadAheadBytes_ = kDefaultUploadAheadBytes;
    size_t pageBytes_ = kDefaultPageBytes;
    int maxTextureSize_ = 2048;
    bool layoutsRegions_ = true;
    bool usesSheets_ = true;
    std::vector<uint8_t> scratch_;  // a page's pixels when they are not whole rows
    // Sheets: the rectangles of each not taken by a picture (none of them
    // overlap), and how many pictures it holds.
    struct FreeRect {
        int x, y, w, h;
    };
    struct Sheet {
        uint32_t gl = 0;
        int height = 0;
        int pictures = 0;
        std::vector<FreeRect> free;
    };
    std::vector<Sheet> sheets_;  // gl 0: a free entry
    // Frames seen (uploadAhead runs once a frame), and when the last sheet
    // was made and how high: sheets made within kBurstFrames of each other
    // double.
    static constexpr uint64_t kBurstFrames = 30;
    uint64_t frame_ = 0;
    uint64_t lastSheetFrame_ = 0;
    int lastSheetHeight_ = 0;
    // A place for a w x h picture and its border in a sheet (made if need
    // be); false when it does not go into sheets.
    bool placeInSheet(Page& page);
    void freeInSheet(const Page& page);
    void letGo(uint32_t gl, size_t bytes);
    // Copies a page's pixels out of its sheet into the GL texture `into`
    // (on the GPU, through a framebuffer); false when the driver cannot.
    bool copyFromSheet(const Page& page, uint32_t into);
    uint32_t copyFramebuffer_ = 0;
    // GL textures of released pictures (name, bytes), deleted a few
    // megabytes a frame.
    static constexpr size_t kDeleteBytesPerFrame = 4u << 20;
    std::vector<std::pair<uint32_t, size_t>> dying_;
    size_t dyingBytes_ = 0;
    // The picture offered ahead whose pages are going up.
    std::weak_ptr<Texture2D> ahead_;
};

}  // namespace engine::sdl
