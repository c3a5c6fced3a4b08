// Pictures offered ahead of their first draw go up to GL during the frames
// before it, a page of rows at a time within the renderer's per-frame
// budget, and draw exactly as a picture uploaded at its first draw.

#include <gtest/gtest.h>

#include "GlTestSupport.h"
#include "backends/PictureTestSupport.h"
#include "support/TestSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/render/Texture2D.h"
#include "headless/HeadlessBackends.h"
#include "engine/render/TextureUploadQueue.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using gl_test::near;

namespace {

constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};

class UploadAheadTest : public gl_test::OffscreenTest {
protected:
    void SetUp() override {
        OffscreenTest::SetUp();
        TextureUploadQueue::getInstance().clear();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
    }
    void TearDown() override {
        TextureUploadQueue::getInstance().clear();
        scene_.reset();
        OffscreenTest::TearDown();
    }
    // 8 x 8 pixels: the top four rows red, the bottom four blue.
    static std::shared_ptr<Texture2D> halves() {
        std::vector<Color4B> colors;
        for (int row = 0; row < 8; ++row)
            for (int col = 0; col < 8; ++col) colors.push_back(row < 4 ? kRed : kBlue);
        return gl_test::texture(8, 8, colors, "halves");
    }
    // Shown over design (301..501, 301..501).
    void show(const std::shared_ptr<Texture2D>& t) {
        auto sprite = Sprite::createWithTexture(t);
        sprite->setScale(25.f);
        sprite->setPosition(401.f, 401.f);
        scene_->addChild(sprite);
    }
    void expectHalvesDrawn() {
        EXPECT_TRUE(near(designPixel(401.f, 481.f), kRed));
        EXPECT_TRUE(near(designPixel(401.f, 321.f), kBlue));
    }
    static constexpr size_t kTwoRows = 2 * 8 * 4;
    // Pages of two rows of the picture (plus a border row on either side).
    static constexpr size_t kPageOfTwoRows = 4 * 8 * 4;

    std::shared_ptr<Scene> scene_;
};

TEST_F(UploadAheadTest, ALargePictureGoesUpPageByPageOverFramesThenDrawsWithoutAnotherUpload) {
    renderer().setUploadAheadBytes(kTwoRows);
    renderer().setPageBytes(kPageOfTwoRows);
    auto t = halves();
    TextureUploadQueue::getInstance().offer(t);
    for (int frame = 1; frame <= 3; ++frame) {
        host_->renderFrame();
        EXPECT_EQ(renderer().lastFrameStats().textureUploads, 0u) << "frame " << frame;
        EXPECT_NE(t->getUploadedRevision(), t->getRevision()) << "frame " << frame;
    }
    host_->renderFrame();  // the last two rows
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1u);
    EXPECT_EQ(t->getUploadedRevision(), t->getRevision());
    EXPECT_EQ(renderer().pageCount(t->getBackendHandle()), 4u);

    show(t);
    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 0u);
    expectHalvesDrawn();
    EXPECT_EQ(renderer().gpuTextureCount(), 1u);
}

TEST_F(UploadAheadTest, APictureFromAFileGivesBackItsRowsAsTheyGoUpAndStillDrawsAndReadsWhole) {
    // 1024 x 64 pixels, 4 KiB a row: pages of eight rows (and their border
    // rows) are whole pages of memory, given back as the rows go up.
    test_support::TempDir dir;
    ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/wide.png"), 1024, 64));
    headless::installBackends();
    FileUtils::getInstance().setSearchPaths({dir.path().string()});
    renderer().setPageBytes(10 * 1024 * 4);
    renderer().setUploadAheadBytes(8 * 1024 * 4);
    auto batch = TextureCache::getInstance().prefetch({"pics/wide.png"});
    batch->finish();  // entered into the cache and offered for upload
    auto t = TextureCache::getInstance().getTextureForKey("pics/wide.png");
    ASSERT_NE(t, nullptr);
    const std::vector<uint8_t> whole = t->getPixels();
    for (int frame = 0; frame < 3; ++frame) host_->renderFrame();  // three pages of eight
    ASSERT_NE(t->getUploadedRevision(), t->getRevision());
    // Drawn now: the remaining pages go up from rows that were kept.
    auto sprite = Sprite::createWithTexture(t);
    sprite->setPosition(740.f, 384.f);
    sprite->setScale(1.4f);
    scene_->addChild(sprite);
    host_->renderFrame();
    const auto paged = renderer().readPixels();
    ASSERT_EQ(t->getUploadedRevision(), t->getRevision());
    // The same picture in one piece, uploaded at its first draw.
    sprite->removeFromParent();
    renderer().setPageBytes(64u << 20);
    auto copy = std::make_shared<Texture2D>(1024, 64, whole, "copy");
    auto reference = Sprite::createWithTexture(copy);
    reference->setPosition(740.f, 384.f);
    reference->setScale(1.4f);
    scene_->addChild(reference);
    host_->renderFrame();
    EXPECT_EQ(renderer().readPixels(), paged);
    // Its pixels, asked for, are the file's, read again.
    EXPECT_EQ(t->getPixels(), whole);
}

TEST_F(UploadAheadTest, APictureDrawnBeforeItsLastPageUploadsTheRestAndThePagesStop) {
    renderer().setUploadAheadBytes(kTwoRows);
    renderer().setPageBytes(kPageOfTwoRows);
    auto t = halves();
    TextureUploadQueue::getInstance().offer(t);
    host_->renderFrame();  // the first page: two rows of eight
    show(t);
    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1u);
    expectHalvesDrawn();
    for (int frame = 0; frame < 4; ++frame) {
        host_->renderFrame();
        EXPECT_EQ(renderer().lastFrameStats().textureUploads, 0u);
    }
    expectHalvesDrawn();
    EXPECT_EQ(renderer().gpuTextureCount(), 1u);
}

TEST_F(UploadAheadTest, WithoutABudgetOfferedPicturesWaitForTheirFirstDraw) {
    renderer().setUploadAheadBytes(0);
    auto t = halves();
    TextureUploadQueue::getInstance().offer(t);
    host_->renderFrame();
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
    show(t);
    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1u);
    expectHalvesDrawn();
}

TEST_F(UploadAheadTest, PicturesThatDieBeforeTheirTurnAreSkippedAndTheirPagesFreed) {
    renderer().setUploadAheadBytes(kTwoRows);
    renderer().setPageBytes(kPageOfTwoRows);
    auto dying = halves();
    auto kept = halves();
    TextureUploadQueue::getInstance().offer(dying);
    TextureUploadQueue::getInstance().offer(kept);
    host_->renderFrame();  // the first page of the dying one
    EXPECT_EQ(renderer().gpuTextureCount(), 1u);
    dying.reset();
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
    for (int frame = 0; frame < 4; ++frame) host_->renderFrame();
    EXPECT_EQ(kept->getUploadedRevision(), kept->getRevision());
    EXPECT_EQ(renderer().gpuTextureCount(), 1u);
}

}  // namespace

namespace {

// The pictures of a scene that goes die together; their GL textures are
// deleted a few megabytes a frame, and a low-memory drop deletes them all.
TEST_F(UploadAheadTest, TexturesOfDeadPicturesAreDeletedAFewMegabytesAFrame) {
    renderer().setPageBytes(64u << 20);
    auto show4MiB = [this] {
        auto t = gl_test::solidTexture(1024, 1024, kRed, "four-mib");
        show(t);
        return t;
    };
    std::vector<std::shared_ptr<Texture2D>> pictures{show4MiB(), show4MiB(), show4MiB()};
    host_->renderFrame();
    ASSERT_EQ(renderer().gpuTextureCount(), 3u);
    scene_->removeAllChildren();
    pictures.clear();
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
    EXPECT_EQ(renderer().dyingTextureCount(), 3u);
    for (size_t left : {2u, 1u, 0u}) {
        host_->renderFrame();
        EXPECT_EQ(renderer().dyingTextureCount(), left);
    }
    pictures = {show4MiB(), show4MiB()};
    host_->renderFrame();
    scene_->removeAllChildren();
    pictures.clear();
    renderer().releaseAllTextures();
    EXPECT_EQ(renderer().dyingTextureCount(), 0u);
}

}  // namespace
