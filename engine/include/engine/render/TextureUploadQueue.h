#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <vector>

namespace engine {

class Texture2D;

// Pictures a coming scene will draw, offered to the GPU backend so that it
// can upload them during the frames before their first draw (a loading
// screen's), a few a frame, instead of all of them in the frame that first
// draws them. A prefetch offers every picture it enters into the cache.
//
// The queue holds its pictures weakly: one that dies before its turn is
// skipped. Without a GPU backend nobody takes them; the oldest are then
// dropped once the queue is full. Main thread only.
class TextureUploadQueue {
public:
    static constexpr size_t kCapacity = 1024;

    static TextureUploadQueue& getInstance();

    void offer(const std::shared_ptr<Texture2D>& texture);
    // The waiting pictures, oldest first, while their pixels add up to at
    // most `bytes`; always the first one when any waits, however large.
    // Pictures that gave their pixels up (uploaded when first drawn) are
    // dropped, never read again.
    std::vector<std::shared_ptr<Texture2D>> take(size_t bytes);
    // Pictures waiting (some may have died meanwhile).
    size_t size() const { return waiting_.size(); }
    void clear() { waiting_.clear(); }

private:
    TextureUploadQueue() = default;
    std::deque<std::weak_ptr<Texture2D>> waiting_;
};

}  // namespace engine
