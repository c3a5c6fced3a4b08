#include "engine/scene/LabelTextureCache.h"

#include <cstring>

#include "engine/render/Texture2D.h"

namespace engine {

LabelTextureCache& LabelTextureCache::getInstance() {
    // Never destroyed: its textures may carry handles of a GPU backend, and
    // at exit nothing decides whether that backend's release hook is still
    // there to take them. The process gives their memory back.
    static LabelTextureCache* cache = new LabelTextureCache();
    return *cache;
}

// The text, then every part of the style that changes the pixels, as raw
// bytes: two keys are equal exactly when text and style are.
std::string LabelTextureCache::keyOf(const std::string& text, const TextStyle& style) {
    std::string key;
    key.reserve(text.size() + style.fontName.size() + 32);
    auto raw = [&key](const auto& value) {
        char bytes[sizeof value];
        std::memcpy(bytes, &value, sizeof value);
        key.append(bytes, sizeof value);
    };
    raw(text.size());
    key += text;
    raw(style.fontName.size());
    key += style.fontName;
    raw(style.fontSize);
    raw(style.dimensions.width);
    raw(style.dimensions.height);
    raw(static_cast<uint8_t>(style.hAlign));
    raw(static_cast<uint8_t>(style.vAlign));
    return key;
}

void LabelTextureCache::followRasterizer() {
    const uint64_t generation = TextRasterizer::generation();
    if (generation == rasterizerGeneration_) return;
    clear();
    rasterizerGeneration_ = generation;
}

std::shared_ptr<Texture2D> LabelTextureCache::find(const std::string& text, const TextStyle& style) {
    followRasterizer();
    if (entries_.empty()) return nullptr;
    const std::string key = keyOf(text, style);
    auto it = byKey_.find(key);
    if (it == byKey_.end()) return nullptr;
    entries_.splice(entries_.begin(), entries_, it->second);
    return it->second->texture;
}

bool LabelTextureCache::add(const std::string& text, const TextStyle& style, std::shared_ptr<Texture2D> texture) {
    followRasterizer();
    if (!texture) return false;
    const size_t bytes = static_cast<size_t>(texture->getPixelsWide()) * texture->getPixelsHigh() * 4;
    if (bytes > kMaxTextureBytes) return false;
    std::string key = keyOf(text, style);
    if (auto it = byKey_.find(key); it != byKey_.end()) erase(it->second);
    entries_.push_front(Entry{std::move(key), std::move(texture), bytes});
    byKey_.emplace(entries_.front().key, entries_.begin());
    bytes_ += bytes;
    trim();
    return true;
}

void LabelTextureCache::erase(std::list<Entry>::iterator it) {
    bytes_ -= it->bytes;
    byKey_.erase(it->key);
    entries_.erase(it);
}

size_t LabelTextureCache::spareBytes() const {
    size_t spare = 0;
    for (const Entry& e : entries_)
        if (e.unused()) spare += e.bytes;
    return spare;
}

void LabelTextureCache::trim() {
    size_t spare = spareBytes();
    // From the least recently used; `end` stays valid past each erase.
    for (auto end = entries_.end(); spare > budget_ && end != entries_.begin();) {
        const auto it = std::prev(end);
        if (!it->unused()) {
            end = it;
            continue;
        }
        spare -= it->bytes;
        erase(it);
    }
}

void LabelTextureCache::removeUnused() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        auto next = std::next(it);
        if (it->unused()) erase(it);
        it = next;
    }
}

void LabelTextureCache::clear() {
    byKey_.clear();
    entries_.clear();
    bytes_ = 0;
}

void LabelTextureCache::setSpareBudgetBytes(size_t bytes) {
    budget_ = bytes;
    trim();
}

}  // namespace engine
