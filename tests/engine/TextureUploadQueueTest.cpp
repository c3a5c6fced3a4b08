// The queue of pictures offered for upload ahead of their first draw.

#include <gtest/gtest.h>

#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"

using namespace engine;

namespace {

std::shared_ptr<Texture2D> picture(int w, int h, const std::string& key) {
    return std::make_shared<Texture2D>(w, h, std::vector<uint8_t>(static_cast<size_t>(w * h * 4)), key);
}

class TextureUploadQueueTest : public ::testing::Test {
protected:
    void SetUp() override { queue().clear(); }
    void TearDown() override { queue().clear(); }
    static TextureUploadQueue& queue() { return TextureUploadQueue::getInstance(); }
    static std::vector<std::string> keys(const std::vector<std::shared_ptr<Texture2D>>& ts) {
        std::vector<std::string> out;
        for (const auto& t : ts) out.push_back(t->getKey());
        return out;
    }
};

TEST_F(TextureUploadQueueTest, TakesOldestFirstWithinTheBudgetAndAlwaysTheFirst) {
    auto a = picture(4, 4, "a"), b = picture(4, 4, "b"), big = picture(64, 64, "big"), c = picture(4, 4, "c");
    for (const auto& t : {a, b, big, c}) queue().offer(t);
    struct Take {
        size_t bytes;
        std::vector<std::string> expected;
    };
    // 4 x 4 pictures are 64 bytes; the 64 x 64 one is 16 KiB.
    const Take takes[] = {
        {128, {"a", "b"}},  // exactly the budget
        {100, {"big"}},     // larger than the budget, but first in line
        {0, {"c"}},
        {1000, {}},
    };
    for (const Take& t : takes) EXPECT_EQ(keys(queue().take(t.bytes)), t.expected) << t.bytes << " bytes";
}

TEST_F(TextureUploadQueueTest, PicturesThatDiedAreSkippedAndCostNothing) {
    auto a = picture(4, 4, "a"), b = picture(4, 4, "b"), c = picture(4, 4, "c");
    for (const auto& t : {a, b, c}) queue().offer(t);
    b.reset();
    EXPECT_EQ(keys(queue().take(128)), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(queue().size(), 0u);
}

// A picture drawn before its turn went up whole and gave its pixels up:
// taking it would read its file again and keep that copy for good.
TEST_F(TextureUploadQueueTest, PicturesThatGaveTheirPixelsUpAreDroppedUnread) {
    auto drawn = picture(4, 4, "pictures/drawn-before-its-turn.png"), waiting = picture(4, 4, "waiting");
    drawn->setReloadable(true);
    queue().offer(drawn);
    queue().offer(waiting);
    drawn->releasePixels();
    EXPECT_EQ(keys(queue().take(0)), (std::vector<std::string>{"waiting"}));
    EXPECT_FALSE(drawn->hasPixels());
    EXPECT_EQ(queue().size(), 0u);
}

TEST_F(TextureUploadQueueTest, AFullQueueDropsItsOldestOffer) {
    std::vector<std::shared_ptr<Texture2D>> held;
    for (size_t i = 0; i <= TextureUploadQueue::kCapacity; ++i) {
        held.push_back(picture(1, 1, std::to_string(i)));
        queue().offer(held.back());
    }
    EXPECT_EQ(queue().size(), TextureUploadQueue::kCapacity);
    EXPECT_EQ(keys(queue().take(0)), (std::vector<std::string>{"1"}));
}

}  // namespace
