#include "sdl/GlTextureStore.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"
#include "sdl/GlSupport.h"

namespace engine::sdl {

GlTextureStore::~GlTextureStore() {
    for (auto& [id, t] : textures_)
        for (Page& p : t.pages)
            if (p.gl) glDeleteTextures(1, &p.gl);
    for (auto& [gl, bytes] : dying_) glDeleteTextures(1, &gl);
}

std::vector<GlTextureStore::Page> GlTextureStore::layoutPages(int w, int h) const {
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4u;
    if (w <= maxTextureSize_ && h <= maxTextureSize_ && bytes <= pageBytes_) return {Page{0, 0, 0, w, h, 0, 0, w, h}};
    // Columns only when the GPU cannot hold the width; then strips of rows
    // of at most pageBytes_, border rows included, all of about one height.
    const int maxCore = std::max(1, maxTextureSize_ - 2);
    const int cols = (w + maxCore - 1) / maxCore;
    const int colW = (w + cols - 1) / cols;
    const size_t rowBytes = static_cast<size_t>(std::min(w, colW + 2)) * 4u;
    const int fit = static_cast<int>(std::min<size_t>(pageBytes_ / rowBytes, static_cast<size_t>(maxTextureSize_)));
    const int maxRows = std::max(1, fit - 2);
    const int rows = (h + maxRows - 1) / maxRows;
    const int rowH = (h + rows - 1) / rows;
    std::vector<Page> pages;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            Page p;
            p.x = c * colW;
            p.y = r * rowH;
            p.w = std::min(w, p.x + colW) - p.x;
            p.h = std::min(h, p.y + rowH) - p.y;
            if (p.w <= 0 || p.h <= 0) continue;
            p.sx = std::max(0, p.x - 1);
            p.sy = std::max(0, p.y - 1);
            p.sw = std::min(w, p.x + p.w + 1) - p.sx;
            p.sh = std::min(h, p.y + p.h + 1) - p.sy;
            pages.push_back(p);
        }
    return pages;
}

size_t GlTextureStore::pageCount(uint32_t id) const {
    auto it = textures_.find(id);
    return it == textures_.end() ? 0 : it->second.pages.size();
}

void GlTextureStore::uploadPage(const std::vector<uint8_t>& pixels, int width, Page& p) {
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
        glGenTextures(1, &p.gl);
        glBindTexture(GL_TEXTURE_2D, p.gl);
        // Non-power-of-two textures in ES 2 need clamping and no mipmaps.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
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
        gt.pages = layoutPages(w, h);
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

bool GlTextureStore::isUploaded(const Texture2D& t) const {
    return t.getUploadedRevision() == t.getRevision() && textures_.count(t.getBackendHandle()) != 0;
}

GlTextureStore::Entry* GlTextureStore::textureFor(const Texture2D* t) {
    if (!t || t->getPixelsWide() <= 0 || t->getPixelsHigh() <= 0) return nullptr;
    if (t->getUploadedRevision() == t->getRevision())
        if (auto it = textures_.find(t->getBackendHandle()); it != textures_.end()) return &it->second;
    Entry& gt = slotFor(*t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const std::vector<uint8_t>& pixels = t->getPixels();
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
            uploadPage(t->getPixels(), gt.width, p);
            ++gt.pagesUp;
            spent += bytes;
            if (gt.pagesUp == 1) ++pictures;
        }
        if (gt.pagesUp == gt.pages.size()) {
            t->backendSlot().uploadedRevision = t->getRevision();
            ++uploads_;
            t->releasePixels();
            ahead_.reset();
        }
    }
    GL_CHECK("an upload ahead of drawing");
}

void GlTextureStore::release(uint32_t id) {
    auto it = textures_.find(id);
    if (it == textures_.end()) return;
    for (Page& p : it->second.pages)
        if (p.gl) dying_.push_back({p.gl, static_cast<size_t>(p.sw) * static_cast<size_t>(p.sh) * 4u});
    textures_.erase(it);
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
    GL_CHECK("a texture release");
}

void GlTextureStore::releaseAll() {
    for (auto& [id, t] : textures_)
        for (Page& p : t.pages)
            if (p.gl) glDeleteTextures(1, &p.gl);
    textures_.clear();
    deleteDying(SIZE_MAX);
    ahead_.reset();
}

}  // namespace engine::sdl
