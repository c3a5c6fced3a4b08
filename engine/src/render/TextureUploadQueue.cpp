#include "engine/render/TextureUploadQueue.h"

#include "engine/render/Texture2D.h"

namespace engine {

TextureUploadQueue& TextureUploadQueue::getInstance() {
    static TextureUploadQueue queue;
    return queue;
}

void TextureUploadQueue::offer(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return;
    if (waiting_.size() >= kCapacity) waiting_.pop_front();
    waiting_.push_back(texture);
}

std::vector<std::shared_ptr<Texture2D>> TextureUploadQueue::take(size_t bytes) {
    std::vector<std::shared_ptr<Texture2D>> out;
    size_t total = 0;
    while (!waiting_.empty()) {
        auto texture = waiting_.front().lock();
        // One that gave its pixels up is on the GPU already (drawn before
        // its turn): asking for them would read its file again.
        if (!texture || !texture->hasPixels()) {
            waiting_.pop_front();
            continue;
        }
        const size_t size =
            static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4u;
        if (!out.empty() && total + size > bytes) break;
        total += size;
        out.push_back(std::move(texture));
        waiting_.pop_front();
    }
    return out;
}

}  // namespace engine
