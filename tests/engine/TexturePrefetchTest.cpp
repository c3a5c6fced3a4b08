// Pictures decoded ahead of the scene that needs them: on workers where the
// build has threads, a few per poll on the main thread where it has none
// (the browser build's suites run these under Node).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Threads.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "support/TestSupport.h"

using namespace engine;

namespace {

// A 1 x 1 picture of the file's first byte; "bad" files do not decode. Each
// decode takes `cost` of real time, as a large picture would.
class CountingDecoder final : public IImageDecoder {
public:
    explicit CountingDecoder(std::chrono::milliseconds cost) : cost_(cost) {}
    bool decode(const std::string& bytes, const std::string& name, int& width, int& height,
                std::vector<uint8_t>& rgba, std::string& error) override {
        std::this_thread::sleep_for(cost_);
        ++decodes;
        if (bytes.rfind("bad", 0) == 0) {
            error = "not a picture: " + name;
            return false;
        }
        width = height = 1;
        rgba = {static_cast<uint8_t>(bytes[0]), 0, 0, 255};
        return true;
    }
    std::atomic<int> decodes{0};

private:
    std::chrono::milliseconds cost_;
};

class TexturePrefetchTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (int i = 0; i < kPictures; ++i) {
            names.push_back("pictures/p" + std::to_string(i) + ".png");
            dir.write(names.back(), std::string(1, static_cast<char>('a' + i)));
        }
        FileUtils::getInstance().setSearchPaths({dir.path().string()});
        TextureCache::getInstance().removeAllTextures();
    }
    void TearDown() override {
        TextureCache::getInstance().removeAllTextures();
        TextureCache::getInstance().setDecoder(nullptr);
    }
    std::shared_ptr<CountingDecoder> install(std::chrono::milliseconds cost) {
        auto decoder = std::make_shared<CountingDecoder>(cost);
        TextureCache::getInstance().setDecoder(decoder);
        return decoder;
    }

    static constexpr int kPictures = 12;
    test_support::TempDir dir;
    std::vector<std::string> names;
};

TEST_F(TexturePrefetchTest, PollingEntersEveryPictureOnceAndFinishKeepsThem) {
    auto decoder = install(std::chrono::milliseconds(1));
    auto batch = TextureCache::getInstance().prefetch(names);
    size_t seen = 0;
    for (int polls = 0; !batch->isDecoded() && polls < 10000; ++polls) {
        batch->poll();
        EXPECT_GE(batch->decodedCount(), seen) << "progress only grows";
        seen = batch->decodedCount();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(batch->isDecoded());
    batch->finish();
    EXPECT_EQ(decoder->decodes.load(), kPictures);
    for (int i = 0; i < kPictures; ++i) {
        auto t = TextureCache::getInstance().getTextureForKey(names[i]);
        ASSERT_NE(t, nullptr) << names[i];
        EXPECT_EQ(t->getPixelsWide(), 1);
    }
    // Cached now: asking again decodes nothing.
    EXPECT_NE(TextureCache::getInstance().addImage(names[3]), nullptr);
    EXPECT_EQ(decoder->decodes.load(), kPictures);
    EXPECT_EQ(TextureCache::getInstance().getStats().mainThreadDecodes, 0u);
}

TEST_F(TexturePrefetchTest, FinishDecodesWhatIsLeftAndLeavesBrokenPicturesToTheirUse) {
    dir.write(names[5], "bad picture");
    auto decoder = install(std::chrono::milliseconds(2));
    auto batch = TextureCache::getInstance().prefetch(names);
    batch->finish();  // at once: nothing polled yet
    EXPECT_EQ(decoder->decodes.load(), kPictures);
    EXPECT_EQ(batch->decodedCount(), static_cast<size_t>(kPictures));
    for (int i = 0; i < kPictures; ++i)
        EXPECT_EQ(TextureCache::getInstance().getTextureForKey(names[i]) != nullptr, i != 5) << names[i];
}

TEST_F(TexturePrefetchTest, WithoutThreadsAPollDecodesAFrameShareAndAlwaysOne) {
    if (ENGINE_THREADS) GTEST_SKIP() << "workers decode in this build";
    // Each picture takes longer than a poll's share: one a poll, then the
    // next poll goes on with the next picture.
    auto decoder = install(std::chrono::milliseconds(10));
    auto batch = TextureCache::getInstance().prefetch(names);
    EXPECT_EQ(batch->decodedCount(), 0u) << "nothing is decoded before the first poll";
    batch->poll();
    EXPECT_EQ(batch->decodedCount(), 1u);
    EXPECT_NE(TextureCache::getInstance().getTextureForKey(names[0]), nullptr) << "entered at once";
    batch->poll();
    EXPECT_EQ(batch->decodedCount(), 2u);
    // finish() takes the rest at once.
    batch->finish();
    EXPECT_EQ(batch->decodedCount(), static_cast<size_t>(kPictures));
    EXPECT_EQ(decoder->decodes.load(), kPictures);
}

}  // namespace
