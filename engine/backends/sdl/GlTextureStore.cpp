#include "sdl/GlTextureStore.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/PictureCoverage.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"
#include "sdl/GlSupport.h"

namespace engine::sdl {

namespace {

void makeTexture(uint32_t& gl) {
    glGenTextures(1, &gl);
    glBindTexture(GL_TEXTURE_2D, gl);
    // Non-power-of-two textures in ES 2 need clamping and no mipmaps.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

size_t bytesOf(int w, int h) { return static_cast<size_t>(w) * static_cast<size_t>(h) * 4u; }

}  // namespace

GlTextureStore::~GlTextureStore() {
    if (copyFramebuffer_) glDeleteFramebuffers(1, &copyFramebuffer_);
    for (auto& [id, t] : textures_) {
        for (Page& p : t.pages)
            if (p.gl && p.sheet < 0) glDeleteTextures(1, &p.gl);
        if (t.own) glDeleteTextures(1, &t.own);
    }
    for (Sheet& sh : sheets_)
        if (sh.gl) glDeleteTextures(1, &sh.gl);
    for (auto& [gl, bytes] : dying_) glDeleteTextures(1, &gl);
}

bool GlTextureStore::placeInSheet(Page& page) {
    const int sheetW = std::min(kSheetWidth, maxTextureSize_), sheetH = std::min(kSheetHeight, maxTextureSize_);
    const int pw = page.sw + 2, ph = page.sh + 2;  // with its border
    if (page.sw > kSheetMaxSide || page.sh > kSheetMaxSide || pw > sheetW || ph > sheetH) return false;
    // The free rectangle it fits most tightly (the least room left along
    // its shorter side), in any sheet...
    size_t bestSheet = 0, bestFree = 0;
    int bestScore = -1;
    for (size_t si = 0; si < sheets_.size(); ++si) {
        if (!sheets_[si].gl) continue;
        const auto& free = sheets_[si].free;
        for (size_t i = 0; i < free.size(); ++i) {
            const FreeRect& f = free[i];
            if (f.w < pw || f.h < ph) continue;
            const int score = std::min(f.w - pw, f.h - ph);
            if (bestScore < 0 || score < bestScore) bestScore = score, bestSheet = si, bestFree = i;
        }
    }
    // ...else a new sheet.
    if (bestScore < 0) {
        size_t si = 0;
        while (si < sheets_.size() && sheets_[si].gl) ++si;
        if (si == sheets_.size()) sheets_.emplace_back();
        Sheet& sh = sheets_[si];
        // As high as this picture and those waiting to go up need, with room
        // for the packing's slack; a sheet's memory is allocated (and
        // cleared) whole when it is made.
        const size_t waiting = TextureUploadQueue::getInstance().waitingArea(kSheetMaxSide, 1);
        const size_t need = static_cast<size_t>(ph) + waiting * 5 / 4 / static_cast<size_t>(sheetW);
        sh.height = std::min(sheetH, std::max(kSheetMinHeight, ph));
        while (static_cast<size_t>(sh.height) < need && sh.height < sheetH) sh.height = std::min(sheetH, sh.height * 2);
        // A scene's pictures arrive a few at a time as they are decoded: a
        // sheet that filled up a moment ago was too small, the next is
        // twice as high.
        if (frame_ - lastSheetFrame_ <= kBurstFrames)
            sh.height = std::min(sheetH, std::max(sh.height, 2 * lastSheetHeight_));
        lastSheetFrame_ = frame_;
        lastSheetHeight_ = sh.height;
        makeTexture(sh.gl);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, sheetW, sh.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        sh.free = {FreeRect{0, 0, sheetW, sh.height}};
        bestSheet = si;
        bestFree = 0;
    }
    Sheet& sh = sheets_[bestSheet];
    const FreeRect f = sh.free[bestFree];
    sh.free.erase(sh.free.begin() + static_cast<std::ptrdiff_t>(bestFree));
    // It takes the rectangle's corner; the rest is cut in two along the
    // longer leftover, so the larger piece stays as large as it can.
    const int rightW = f.w - pw, belowH = f.h - ph;
    if (rightW < belowH) {
        if (rightW > 0) sh.free.push_back(FreeRect{f.x + pw, f.y, rightW, ph});
        if (belowH > 0) sh.free.push_back(FreeRect{f.x, f.y + ph, f.w, belowH});
    } else {
        if (rightW > 0) sh.free.push_back(FreeRect{f.x + pw, f.y, rightW, f.h});
        if (belowH > 0) sh.free.push_back(FreeRect{f.x, f.y + ph, pw, belowH});
    }
    page.gl = sh.gl;
    page.sheet = static_cast<int>(bestSheet);
    page.tx = f.x + 1;
    page.ty = f.y + 1;
    page.tw = sheetW;
    page.th = sh.height;
    ++sh.pictures;
    return true;
}

void GlTextureStore::freeInSheet(const Page& page) {
    if (page.sheet < 0 || static_cast<size_t>(page.sheet) >= sheets_.size()) return;
    Sheet& sh = sheets_[static_cast<size_t>(page.sheet)];
    if (--sh.pictures <= 0) {
        letGo(sh.gl, bytesOf(page.tw, page.th));
        sh = Sheet{};
        return;
    }
    FreeRect r{page.tx - 1, page.ty - 1, page.sw + 2, page.sh + 2};
    // Joined with free rectangles it shares a whole side with, as long as
    // there are any.
    for (bool joined = true; joined;) {
        joined = false;
        for (size_t i = 0; i < sh.free.size(); ++i) {
            const FreeRect& o = sh.free[i];
            const bool beside = o.y == r.y && o.h == r.h && (o.x + o.w == r.x || r.x + r.w == o.x);
            const bool above = o.x == r.x && o.w == r.w && (o.y + o.h == r.y || r.y + r.h == o.y);
            if (!beside && !above) continue;
            if (beside) r = FreeRect{std::min(o.x, r.x), r.y, o.w + r.w, r.h};
            else r = FreeRect{r.x, std::min(o.y, r.y), r.w, o.h + r.h};
            sh.free.erase(sh.free.begin() + static_cast<std::ptrdiff_t>(i));
            joined = true;
            break;
        }
    }
    sh.free.push_back(r);
}

void GlTextureStore::letGo(uint32_t gl, size_t bytes) {
    if (!gl) return;
    dying_.push_back({gl, bytes});
    dyingBytes_ += bytes;
}

std::vector<GlTextureStore::Page> GlTextureStore::layoutPages(int x, int y, int w, int h, int pictureW,
                                                             int pictureH) const {
    // Each page holds a border of the picture's pixels around its own where
    // there are any.
    auto page = [&](int px, int py, int pw, int ph) {
        Page p;
        p.x = px, p.y = py, p.w = pw, p.h = ph;
        p.sx = std::max(0, px - 1);
        p.sy = std::max(0, py - 1);
        p.sw = std::min(pictureW, px + pw + 1) - p.sx;
        p.sh = std::min(pictureH, py + ph + 1) - p.sy;
        return p;
    };
    const bool whole = x == 0 && y == 0 && w == pictureW && h == pictureH;
    const size_t bytes = bytesOf(w + (whole ? 0 : 2), h + (whole ? 0 : 2));
    if (w + 2 <= maxTextureSize_ && h + 2 <= maxTextureSize_ && bytes <= pageBytes_) {
        if (whole) return {Page{0, 0, 0, w, h, 0, 0, w, h}};
        return {page(x, y, w, h)};
    }
    // Columns only when the GPU cannot hold the width; then strips of rows
    // of at most pageBytes_, border rows included, all of about one height.
    const int maxCore = std::max(1, maxTextureSize_ - 2);
    const int cols = (w + maxCore - 1) / maxCore;
    const int colW = (w + cols - 1) / cols;
    const size_t rowBytes = bytesOf(std::min(pictureW, colW + 2), 1);
    const int fit = static_cast<int>(std::min<size_t>(pageBytes_ / rowBytes, static_cast<size_t>(maxTextureSize_)));
    const int maxRows = std::max(1, fit - 2);
    const int rows = (h + maxRows - 1) / maxRows;
    const int rowH = (h + rows - 1) / rows;
    std::vector<Page> pages;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const int px = c * colW, py = r * rowH;
            const int pw = std::min(w, px + colW) - px, ph = std::min(h, py + rowH) - py;
            if (pw <= 0 || ph <= 0) continue;
            pages.push_back(page(x + px, y + py, pw, ph));
        }
    return pages;
}

size_t GlTextureStore::pageCount(uint32_t id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? 0 : it->second.pages.size();
}

void GlTextureStore::uploadPage(const std::vector<uint8_t>& pixels, int width, Page& p) {
    if (p.sheet >= 0) {
        // The pixels it holds with a border of copies of their edge pixels:
        // at the picture's edge filtering reads those as clamping would;
        // inside it, never.
        const int pw = p.sw + 2, ph = p.sh + 2;
        scratch_.resize(bytesOf(pw, ph));
        for (int y = 0; y < ph; ++y) {
            const uint8_t* row = pixels.data() + bytesOf(width, p.sy + std::clamp(y - 1, 0, p.sh - 1)) + bytesOf(p.sx, 1);
            uint8_t* out = &scratch_[bytesOf(pw, y)];
            std::memcpy(out, row, 4);
            std::memcpy(out + 4, row, bytesOf(p.sw, 1));
            std::memcpy(out + bytesOf(p.sw + 1, 1), row + bytesOf(p.sw - 1, 1), 4);
        }
        glBindTexture(GL_TEXTURE_2D, p.gl);
        glTexSubImage2D(GL_TEXTURE_2D, 0, p.tx - 1, p.ty - 1, pw, ph, GL_RGBA, GL_UNSIGNED_BYTE, scratch_.data());
        if (scratch_.capacity() > pageBytes_) std::vector<uint8_t>().swap(scratch_);
        return;
    }
    const uint8_t* src = pixels.data() + (static_cast<size_t>(p.sy) * static_cast<size_t>(width) + p.sx) * 4u;
    if (p.sw != width) {
        // ES 2 reads whole rows only: a tile narrower than the picture is
        // copied out first.
        const size_t row = static_cast<size_t>(p.sw) * 4u;
        scratch_.resize(row * static_cast<size_t>(p.sh));
        for (int y = 0; y < p.sh; ++y)
            std::memcpy(&scratch_[static_cast<size_t>(y) * row], src + static_cast<size_t>(y) * width * 4u, row);
        src = scratch_.data();
    }
    if (p.gl == 0) {
        makeTexture(p.gl);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, p.sw, p.sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, src);
    } else {
        glBindTexture(GL_TEXTURE_2D, p.gl);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, p.sw, p.sh, GL_RGBA, GL_UNSIGNED_BYTE, src);
    }
    if (p.sw != width && scratch_.capacity() > pageBytes_) std::vector<uint8_t>().swap(scratch_);
}

GlTextureStore::Entry& GlTextureStore::slotFor(const Texture2D& t) {
    const int w = t.getPixelsWide(), h = t.getPixelsHigh();
    const uint32_t id = t.getBackendHandle();
    auto it = id != 0 ? textures_.find(id) : textures_.end();
    if (it != textures_.end() && (it->second.width != w || it->second.height != h)) {
        // New size: new pages.
        release(id);
        it = textures_.end();
    }
    if (it == textures_.end()) {
        Entry gt;
        gt.width = w;
        gt.height = h;
        // A picture that shows in only part of it (a scene's overlay, a
        // frame) is held only there: the GPU never reads the rest.
        const PictureCoverage& cov = t.getCoverage();
        size_t shown = 0;
        for (const Rect& r : cov.visible)
            shown += static_cast<size_t>(r.size.width) * static_cast<size_t>(r.size.height);
        gt.regions = layoutsRegions_ && cov.measured && !cov.visible.empty() &&
                     shown * kRegionsBelow.den < static_cast<size_t>(w) * static_cast<size_t>(h) * kRegionsBelow.num;
        if (gt.regions) {
            for (const Rect& r : cov.visible) {
                auto part = layoutPages(static_cast<int>(r.origin.x), static_cast<int>(r.origin.y),
                                        static_cast<int>(r.size.width), static_cast<int>(r.size.height), w, h);
                gt.pages.insert(gt.pages.end(), part.begin(), part.end());
            }
        } else {
            gt.pages = layoutPages(0, 0, w, h, w, h);
        }
        // Small pages go into sheets, those that fit in one page.
        for (Page& p : gt.pages)
            if (usesSheets_ && bytesOf(p.sw, p.sh) <= pageBytes_) placeInSheet(p);
        const uint32_t newId = nextBackendId();
        it = textures_.emplace(newId, std::move(gt)).first;
        t.backendSlot() = {newId, 0};
    }
    Entry& gt = it->second;
    if (gt.revision != t.getRevision()) {
        gt.revision = t.getRevision();
        gt.pagesUp = 0;
    }
    return gt;
}

uint32_t GlTextureStore::ownTexture(const Texture2D* t) {
    Entry* e = textureFor(t);
    if (!e || e->pages.empty()) return 0;
    if (!e->regions && e->pages[0].sheet < 0) return e->pages[0].gl;
    if (e->width > maxTextureSize_ || e->height > maxTextureSize_) return e->pages[0].gl;
    if (e->own == 0 || e->ownRevision != t->getRevision()) {
        if (e->own == 0)
            makeTexture(e->own);
        else
            glBindTexture(GL_TEXTURE_2D, e->own);
        // A picture in a sheet is copied out of it on the GPU; the parts of
        // a picture held by parts are not all there, so it is read again
        // (the upload let the pixels of a picture from a file go).
        if (e->regions || !copyFromSheet(e->pages[0], e->own)) {
            const std::vector<uint8_t>& pixels = t->pixelsForUpload();
            glBindTexture(GL_TEXTURE_2D, e->own);
            glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, e->width, e->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
            t->releasePixels();
        }
        e->ownRevision = t->getRevision();
        GL_CHECK("a picture's own texture");
    }
    return e->own;
}

bool GlTextureStore::copyFromSheet(const Page& page, uint32_t into) {
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    if (copyFramebuffer_ == 0) glGenFramebuffers(1, &copyFramebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, copyFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page.gl, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (ok) {
        // A texture's row 0 is its framebuffer's row 0: no flip.
        glBindTexture(GL_TEXTURE_2D, into);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, page.sw, page.sh, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, page.tx, page.ty, page.sw, page.sh);
    }
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, 0, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    return ok;
}

bool GlTextureStore::isUploaded(const Texture2D& t) const {
    return t.getUploadedRevision() == t.getRevision() && textures_.count(t.getBackendHandle()) != 0;
}

GlTextureStore::Entry* GlTextureStore::textureFor(const Texture2D* t) {
    if (!t || t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) return nullptr;
    if (t->getUploadedRevision() == t->getRevision())
        if (auto it = textures_.find(t->getBackendHandle()); it != textures_.end()) return &it->second;
    Entry& gt = slotFor(*t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& pixels = t->pixelsForUpload();
    for (; gt.pagesUp < gt.pages.size(); ++gt.pagesUp) uploadPage(pixels, gt.width, gt.pages[gt.pagesUp]);
    t->backendSlot().uploadedRevision = t->getRevision();
    ++uploads_;
    // The GPU holds the picture now; a picture from a file frees its copy
    // (read again if ever needed, after a low-memory drop for one).
    t->releasePixels();
    GL_CHECK("a texture upload");
    return &gt;
}

// Pictures offered ahead go up a page at a time, as many pages a frame as
// the budget allows and at least one, so that a large one (a location's
// picture) is spread over several frames. Until its last page is in, the
// texture's uploaded revision is not its own: drawn earlier, its remaining
// pages are uploaded by textureFor.
void GlTextureStore::uploadAhead() {
    ++frame_;
    if (uploadAheadBytes_ == 0) return;
    glActiveTexture(GL_TEXTURE0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    size_t spent = 0;
    int pictures = 0;
    while (spent < uploadAheadBytes_ && pictures < kMaxUploadsAhead) {
        std::shared_ptr<Texture2D> t = ahead_.lock();
        if (!t || t->getUploadedRevision() == t->getRevision()) {
            ahead_.reset();
            auto next = TextureUploadQueue::getInstance().take(0);
            if (next.empty()) break;
            t = std::move(next.front());
            if (t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) continue;
            if (isUploaded(*t)) continue;
            ahead_ = t;
        }
        Entry& gt = slotFor(*t);
        if (gt.pagesUp < gt.pages.size()) {
            Page& p = gt.pages[gt.pagesUp];
            const size_t bytes = static_cast<size_t>(p.sw) * static_cast<size_t>(p.sh) * 4u;
            if (spent > 0 && spent + bytes > uploadAheadBytes_) break;
            uploadPage(t->pixelsForUpload(), gt.width, p);
            ++gt.pagesUp;
            spent += bytes;
            // Strips of whole rows: the rows above the next page's own
            // (its border row included) are read no more.
            if (gt.pagesUp < gt.pages.size() && p.sw == gt.width && !gt.regions)
                t->releaseRowsBefore(gt.pages[gt.pagesUp].sy);
            if (gt.pagesUp == 1) ++pictures;
        }
        if (gt.pagesUp == gt.pages.size()) {
            t->backendSlot().uploadedRevision = t->getRevision();
            ++uploads_;
            t->releasePixels();
            ahead_.reset();
        }
    }
    tellLettingGo();
    GL_CHECK("an upload ahead of drawing");
}

void GlTextureStore::tellLettingGo() {
    size_t bytes = dyingBytes_;
    if (auto t = ahead_.lock(); t && t->hasPixels())
        bytes += static_cast<size_t>(t->getPixelsWide()) * static_cast<size_t>(t->getPixelsHigh()) * 4u;
    TextureUploadQueue::getInstance().setLettingGoBytes(bytes);
}

void GlTextureStore::release(uint32_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    for (Page& p : it->second.pages) {
        if (p.sheet >= 0)
            freeInSheet(p);
        else
            letGo(p.gl, bytesOf(p.sw, p.sh));
    }
    letGo(it->second.own, bytesOf(it->second.width, it->second.height));
    textures_.erase(it);
    tellLettingGo();
}

// A scene that goes releases all its pictures at once, and deleting a
// texture hands its memory back to the system (a software driver unmaps
// it): a few megabytes go each frame, so the next scene's first frame does
// not pay for all of them (measured: the game's longest loading frame went
// from about twice its running frame to about 1.3 times).
void GlTextureStore::deleteDying(size_t bytes) {
    size_t done = 0, n = 0;
    while (n < dying_.size() && (n == 0 || done + dying_[n].second <= bytes)) done += dying_[n++].second;
    for (size_t i = 0; i < n; ++i) glDeleteTextures(1, &dying_[i].first);
    dying_.erase(dying_.begin(), dying_.begin() + static_cast<std::ptrdiff_t>(n));
    dyingBytes_ -= std::min(dyingBytes_, done);
    tellLettingGo();
    GL_CHECK("a texture release");
}

void GlTextureStore::releaseAll() {
    for (auto& [id, t] : textures_) {
        for (Page& p : t.pages)
            if (p.gl && p.sheet < 0) glDeleteTextures(1, &p.gl);
        if (t.own) glDeleteTextures(1, &t.own);
    }
    textures_.clear();
    for (Sheet& sh : sheets_)
        if (sh.gl) glDeleteTextures(1, &sh.gl);
    sheets_.clear();
    deleteDying(SIZE_MAX);
    ahead_.reset();
}

}  // namespace engine::sdl
