#pragma once

#include <atomic>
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
// dropped once the queue is full. Main thread only, except the two figures
// a decoding worker reads (waitingBytes, isConsumed).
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
    // Pixels the waiting pictures with both sides at most `maxSide` cover
    // with a border of `border` pixels around each: what a backend that
    // keeps small pictures together is about to be given.
    size_t waitingArea(int maxSide, int border) const;
    // Pictures waiting (some may have died meanwhile).
    size_t size() const { return waiting_.size(); }
    void clear() {
        waiting_.clear();
        bytes_ = 0;
    }
    // Pixel bytes of the pictures waiting, as offered; any thread.
    size_t waitingBytes() const { return bytes_.load(); }
    // A GPU backend takes from the queue (while one lives); any thread.
    void setConsumed(bool on) { consumed_ = on; }
    bool isConsumed() const { return consumed_.load(); }
    // Bytes the GPU backend holds that it lets go over the next frames: the
    // textures of a scene that went (freed a few megabytes a frame) and the
    // decoded copy of the picture whose pages are going up (freed with its
    // last page); any thread.
    void setLettingGoBytes(size_t bytes) { lettingGo_ = bytes; }
    size_t lettingGoBytes() const { return lettingGo_.load(); }

private:
    TextureUploadQueue() = default;
    struct Waiting {
        std::weak_ptr<Texture2D> texture;
        size_t bytes = 0;
    };
    void popFront();
    std::deque<Waiting> waiting_;
    std::atomic<size_t> bytes_{0};
    std::atomic<bool> consumed_{false};
    std::atomic<size_t> lettingGo_{0};
};

}  // namespace engine
