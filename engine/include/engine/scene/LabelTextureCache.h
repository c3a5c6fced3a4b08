#pragma once

#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/text/TextRasterizer.h"

namespace engine {

class Texture2D;

// Rasterised text shared by the labels that show the same text in the same
// style (font, size, box, alignment; the colour is the vertex colour and no
// part of it). A scene built again (the menu after every game) finds its
// labels already rasterised and uploaded, and identical labels on one screen
// share one texture.
//
// What the cache costs is the textures it keeps that no label shows any
// more: those stay within a byte budget, the least recently used going
// first (a texture a label still shows costs nothing more for being kept).
// Long texts (paragraphs of a hint or a note, rarely shown twice running and
// as large as dozens of captions) are not kept at all. A shared texture
// never changes: a label whose text changes after it was drawn rasterises
// into a texture of its own (Label does this). Text set by another
// rasteriser is never reused: installing a new one empties the cache.
//
// Main thread only, like the labels.
class LabelTextureCache {
public:
    // Pixel bytes (width x height x 4) of kept textures no label shows.
    static constexpr size_t kDefaultSpareBudgetBytes = size_t{1} << 20;
    // Larger textures are not kept.
    static constexpr size_t kMaxTextureBytes = size_t{64} << 10;

    static LabelTextureCache& getInstance();

    // The texture of `text` in `style`, or nullptr; a hit becomes the most
    // recently used.
    std::shared_ptr<Texture2D> find(const std::string& text, const TextStyle& style);
    // Keeps `texture` as the rasterised `text` in `style` (replacing an
    // earlier one) and trims; false when it is too large to keep.
    bool add(const std::string& text, const TextStyle& style, std::shared_ptr<Texture2D> texture);
    // Forgets the least recently used textures no label shows until those
    // left fit the budget (a label calls it when it lets a shared one go).
    void trim();

    // Forgets every texture no label shows (memory is short).
    void removeUnused();
    void clear();

    void setSpareBudgetBytes(size_t bytes);
    size_t spareBudgetBytes() const { return budget_; }
    size_t size() const { return entries_.size(); }
    // Pixel bytes of every kept texture, and of those no label shows.
    size_t bytes() const { return bytes_; }
    size_t spareBytes() const;

private:
    LabelTextureCache() = default;
    struct Entry {
        std::string key;
        std::shared_ptr<Texture2D> texture;
        size_t bytes = 0;
        bool unused() const { return texture.use_count() == 1; }
    };
    static std::string keyOf(const std::string& text, const TextStyle& style);
    // Empties the cache when another rasteriser was installed since it was filled.
    void followRasterizer();
    void erase(std::list<Entry>::iterator it);

    // Most recently used first.
    std::list<Entry> entries_;
    // Keys view the entries' own keys (list nodes do not move).
    std::unordered_map<std::string_view, std::list<Entry>::iterator> byKey_;
    size_t bytes_ = 0;
    size_t budget_ = kDefaultSpareBudgetBytes;
    uint64_t rasterizerGeneration_ = 0;
};

}  // namespace engine
