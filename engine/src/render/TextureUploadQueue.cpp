/*
 * Holds textures that wait for their pixels to go to the GPU and hands them out oldest first, in
 * batches limited by bytes. Entries hold weak references, so waiting keeps no texture alive;
 * take() turns them into owning pointers and discards those with nothing left to send.
 */
#include "engine/render/TextureUploadQueue.h"

#include "engine/render/Texture2D.h"

namespace engine {

TextureUploadQueue& TextureUploadQueue::getInstance() {
    static TextureUploadQueue queue;
    return queue;
}

void TextureUploadQueue::popFront() {
    // Uses the size recorded by offer(), so bytes_ stays balanced even if the texture has since
    // gone or changed size.
    bytes_ -= waiting_.front().bytes;
    waiting_.pop_front();
}

void TextureUploadQueue::offer(const std::shared_ptr<Texture2D>& texture) {
    if (!texture) return;
    if (waiting_.size() >= kCapacity) popFront();
    const size_t bytes =
        static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4u;
    waiting_.push_back(Waiting{texture, bytes});
    bytes_ += bytes;
}

size_t TextureUploadQueue::waitingArea(int maxSide, int border) const {
    size_t area = 0;
    for (const Waiting& w : waiting_) {
        auto texture = w.texture.lock();
        if (!texture || !texture->hasPixels() || texture->getUploadedRevision() == texture->getRevision()) continue;
        const int pw = texture->getPixelsWide(), ph = texture->getPixelsHigh();
        if (pw > maxSide || ph > maxSide) continue;
        // The border lies on both sides: 100 x 50 with a border of 1 counts as 102 x 52 = 5304.
        area += static_cast<size_t>(pw + 2 * border) * static_cast<size_t>(ph + 2 * border);
    }
    return area;
}

std::vector<std::shared_ptr<Texture2D>> TextureUploadQueue::take(size_t bytes) {
    std::vector<std::shared_ptr<Texture2D>> out;
    size_t total = 0;
    while (!waiting_.empty()) {
        auto texture = waiting_.front().texture.lock();
        // One that gave its pixels up is on the GPU already (drawn before
        // its turn): asking for them would read its file again.
        if (!texture || !texture->hasPixels()) {
            popFront();
            continue;
        }
        const size_t size =
            static_cast<size_t>(texture->getPixelsWide()) * static_cast<size_t>(texture->getPixelsHigh()) * 4u;
        // The first texture goes even when it alone exceeds the limit, or it would block the queue
        // for good. With a limit of 1000, sizes 600, 300 and 200 give a batch of two.
        if (!out.empty() && total + size > bytes) break;
        total += size;
        out.push_back(std::move(texture));
        popFront();
    }
    return out;
}

}  // namespace engine
