/*
 * Runs picture loading end to end on the headless backends: files written to a temporary directory
 * are decoded, cached, prefetched and turned into sprites and draw commands. Sprite::create asks
 * the shared TextureCache by name, and a prefetch fills that cache from a worker, so the tests
 * read the cache's counters to learn which thread decoded. The cache, the search paths and the
 * upload queue are singletons that outlive a test, so counters are reset before they are compared
 * and changed settings are put back. The later tests check logged errors, SVG decoding and the
 * quad, program and state that reach the render queue.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "backends/PictureTestSupport.h"
#include "engine/WidgetTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureUploadQueue.h"
#include "engine/scene/Sprite.h"
#include "headless/HeadlessBackends.h"

using namespace engine;
using widget_test::LogCapture;
using widget_test::TempDir;

namespace {

// Gives each test the headless backends and a search path holding one small picture,
// pics/grad.png.
class HeadlessPictures : public ::testing::Test {
protected:
    // The search path is replaced, not extended, so relative names such as pics/grad.png resolve
    // inside this test's directory. Width 7 and height 5 differ, so swapped axes would show up in
    // the size checks. A failed assertion here makes googletest skip the test body.
    void SetUp() override {
        headless::installBackends();
        FileUtils::getInstance().setSearchPaths({dir.path().string()});
        ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/grad.png"), 7, 5));
    }
    // googletest builds a new fixture object for each test, so files written by one test are not
    // seen through another's directory.
    TempDir dir;
};

TEST_F(HeadlessPictures, SpriteTakesTheDecodedSizeAndPixels) {
    auto sprite = Sprite::create("pics/grad.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), (Size{7.f, 5.f}));
    const auto& tex = sprite->getTexture();
    ASSERT_EQ(tex->getPixels().size(), 7u * 5u * 4u);
    // Pixel (3, 2): rows top to bottom, RGBA order.
    const uint8_t* p = tex->getPixels().data() + (2 * 7 + 3) * 4;
    // Index 2 * 7 + 3 = 17, times four bytes a pixel, starts at byte 68 of the 140 checked above.
    // Column and row give different values (30 and 20), so a transposed picture would fail.
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);
    EXPECT_EQ(p[2], 200);
    EXPECT_EQ(p[3], 255);
}

TEST_F(HeadlessPictures, CacheDecodesAPathOnceAndGivesMemoryBack) {
    auto a = Sprite::create("pics/grad.png");
    auto b = Sprite::create("pics/grad.png");
    ASSERT_TRUE(a && b);
    // Equal addresses, not just equal pixels: both sprites share one texture object.
    EXPECT_EQ(a->getTexture().get(), b->getTexture().get());
    // The count covers the whole shared cache, so it is 1 only when no entry besides grad.png is
    // present.
    EXPECT_EQ(TextureCache::getInstance().size(), 1u);

    // A weak pointer watches the texture without keeping it in use. Both sprites must be dropped
    // before removeUnusedTextures, or the texture would still count as used and stay.
    std::weak_ptr<Texture2D> weak = a->getTexture();
    a.reset();
    b.reset();
    TextureCache::getInstance().removeUnusedTextures();
    EXPECT_TRUE(weak.expired());
    EXPECT_EQ(TextureCache::getInstance().size(), 0u);
}

TEST_F(HeadlessPictures, APrefetchDecodesOffTheMainThreadAndTheSpritesFindThePictures) {
    ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/big.png"), 300, 200));
    dir.write("pics/broken.png", "this is not a picture");
    auto& cache = TextureCache::getInstance();
    // The counters belong to the shared cache, so they start from zero here; otherwise the decode
    // of an earlier test would be added to the worker count below.
    cache.resetStats();
    auto warm = Sprite::create("pics/grad.png");  // already cached: skipped
    auto batch = cache.prefetch({"pics/big.png", "pics/grad.png", "pics/big.png", "pics/none.png", "pics/broken.png"});
    // Five names give three entries: grad.png is already cached and the second big.png is a
    // duplicate, which leaves big, none and broken. Bad files are not turned away at this point.
    EXPECT_EQ(batch->size(), 3u);
    batch->finish();
    EXPECT_TRUE(batch->isDecoded());
    // Only big.png counts. The missing and the broken file finish the batch without adding to the
    // successful decodes.
    EXPECT_EQ(cache.getStats().workerDecodes, 1u);
    EXPECT_NE(cache.getTextureForKey("pics/big.png"), nullptr);

    // grad.png was decoded on the main thread before the batch, so the test compares against this
    // starting value instead of zero.
    const auto mainBefore = cache.getStats().mainThreadDecodes;
    auto big = Sprite::create("pics/big.png");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(cache.getStats().mainThreadDecodes, mainBefore);  // nothing decoded on the main thread
    EXPECT_EQ(big->getContentSize(), (Size{300.f, 200.f}));
    const uint8_t* p = big->getTexture()->getPixels().data() + (2 * 300 + 3) * 4;
    EXPECT_EQ(p[0], 30);
    EXPECT_EQ(p[1], 20);

    // What the worker could not read or decode is reported where it is used.
    LogCapture log;
    // The capture starts after the batch has finished, so the errors found below come from these
    // two calls and not from the worker.
    EXPECT_EQ(Sprite::create("pics/none.png"), nullptr);
    EXPECT_EQ(Sprite::create("pics/broken.png"), nullptr);
    EXPECT_NE(log.find(LogLevel::Error, {"pics/none.png"}), nullptr);
    EXPECT_NE(log.find(LogLevel::Error, {"pics/broken.png"}), nullptr);
}

TEST_F(HeadlessPictures, ADroppedPrefetchStopsItsWorker) {
    std::vector<std::string> many;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "pics/p" + std::to_string(i) + ".png";
        ASSERT_TRUE(widget_test::writeGradientPng(dir.file(name), 64, 64));
        many.push_back(name);
    }
    auto batch = TextureCache::getInstance().prefetch(many);
    batch.reset();  // joins; nothing enters the cache behind the caller's back
    // The batch was neither polled nor finished before it was dropped, so even the last of the
    // forty names must be absent.
    EXPECT_EQ(TextureCache::getInstance().getTextureForKey("pics/p39.png"), nullptr);
}

// A GPU backend that takes decoded pictures a few a frame and has, for
// now, more than the waiting budget still to let go of: prefetches hold back.
struct BusyGpuBackend {
    // Twice the budget puts the backlog over the limit. The queue is shared, so the setting
    // affects every prefetch made while this object lives.
    BusyGpuBackend() {
        TextureUploadQueue::getInstance().setConsumed(true);
        TextureUploadQueue::getInstance().setLettingGoBytes(TexturePrefetch::kWaitingBudgetBytes * 2);
    }
    // Puts the shared queue back. Left as it was, the queue would go on holding back prefetches
    // made after this scope, including those of later tests.
    ~BusyGpuBackend() {
        TextureUploadQueue::getInstance().setConsumed(false);
        TextureUploadQueue::getInstance().setLettingGoBytes(0);
        TextureUploadQueue::getInstance().clear();
    }
};

TEST_F(HeadlessPictures, APrefetchHoldsBackWhileTheGpuBackendIsBehindUntilItIsWaitedFor) {
    std::vector<std::string> four;
    for (int i = 0; i < 4; ++i) {
        four.push_back("pics/held" + std::to_string(i) + ".png");
        ASSERT_TRUE(widget_test::writeGradientPng(dir.file(four.back()), 64, 64));
    }
    BusyGpuBackend busy;
    auto batch = TextureCache::getInstance().prefetch(four);
    // A 64 x 64 picture decodes in well under a millisecond.
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    // After 40 ms without the hold, some of the four would normally have been decoded, so zero
    // shows that the worker is waiting.
    EXPECT_EQ(batch->decodedCount(), 0u);
    // Waited for: every one decodes now, whatever the backend has to do.
    batch->finish();
    // The busy object is still alive here, so the backlog has not shrunk: finish itself lifts the
    // hold.
    EXPECT_TRUE(batch->isDecoded());
    for (const auto& name : four) EXPECT_NE(TextureCache::getInstance().getTextureForKey(name), nullptr) << name;
}

TEST_F(HeadlessPictures, APictureABatchIsDecodingIsWaitedForNeverDecodedTwice) {
    ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/twice.png"), 300, 200));
    ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/other.png"), 20, 20));
    auto& cache = TextureCache::getInstance();
    cache.resetStats();
    std::shared_ptr<TexturePrefetch> first, second;
    {
        BusyGpuBackend busy;  // keeps the first batch from decoding it yet
        first = cache.prefetch({"pics/twice.png"});
        // Checked first because the join below is only exercised while twice.png is still
        // undecoded.
        ASSERT_TRUE(first->isPending("pics/twice.png"));
        // A second batch that needs it joins the first rather than decoding it.
        second = cache.prefetch({"pics/twice.png", "pics/other.png"});
        // Two names were asked for, but only other.png is the second batch's own work; the joined
        // twice.png is not counted.
        EXPECT_EQ(second->size(), 1u);
        // Built meanwhile: the sprite waits for the first batch's worker.
        auto sprite = Sprite::create("pics/twice.png");
        // The backlog still stands at this point, so needing the picture for a sprite gets it
        // decoded despite the hold.
        ASSERT_NE(sprite, nullptr);
        EXPECT_EQ(sprite->getContentSize(), (Size{300.f, 200.f}));
    }
    second->finish();
    // Zero means the sprite took the worker's result and did not decode a copy of its own on the
    // main thread.
    EXPECT_EQ(cache.getStats().mainThreadDecodes, 0u);
    EXPECT_EQ(cache.getStats().workerDecodes, 2u);  // twice.png once, other.png once
    // The second batch keeps what it joined once the sprites are gone.
    first.reset();
    second.reset();
    // Sprite and batches are gone, yet the lookup succeeds: dropping the holders does not evict an
    // entry. The removeUnusedTextures call below then lets the cache give the picture up.
    EXPECT_NE(cache.getTextureForKey("pics/twice.png"), nullptr);
    cache.removeUnusedTextures();
}

TEST_F(HeadlessPictures, PicturesABatchEnteredOutliveTheCachesReleaseUntilItIsFinished) {
    // A scene that goes (or memory that runs short) empties the cache of
    // what nothing shows, while the coming scene's pictures wait for its
    // build: those a batch entered, or joined from another, stay.
    ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/own.png"), 30, 20));
    ASSERT_TRUE(widget_test::writeGradientPng(dir.file("pics/shared.png"), 30, 20));
    auto& cache = TextureCache::getInstance();
    auto early = cache.prefetch({"pics/shared.png"});
    auto batch = cache.prefetch({"pics/own.png", "pics/shared.png"});
    // Both pictures must be decoded and entered before the release below, or there would be
    // nothing for it to remove.
    early->waitFor("pics/shared.png");
    batch->waitFor("pics/own.png");
    batch->poll();
    // shared.png was first requested by this batch. Dropping it leaves the second batch, which
    // only joined it, to keep the picture through the release.
    early.reset();
    cache.removeUnusedTextures();
    // Clears what was counted so far, so the zero checked at the end speaks for the two sprite
    // builds alone.
    cache.resetStats();
    EXPECT_NE(cache.getTextureForKey("pics/own.png"), nullptr);
    EXPECT_NE(cache.getTextureForKey("pics/shared.png"), nullptr);
    batch->finish();
    auto own = Sprite::create("pics/own.png");
    auto shared = Sprite::create("pics/shared.png");
    ASSERT_TRUE(own && shared);
    EXPECT_EQ(cache.getStats().mainThreadDecodes, 0u);
    own.reset();
    shared.reset();
    cache.removeUnusedTextures();
}

TEST_F(HeadlessPictures, MissingAndUndecodablePicturesAreLoggedErrors) {
    dir.write("pics/broken.png", "this is not a picture");
    LogCapture log;
    EXPECT_EQ(Sprite::create("pics/none.png"), nullptr);
    EXPECT_EQ(Sprite::create("pics/broken.png"), nullptr);
    // The two failures log different messages: one for a file that cannot be read, one for bytes
    // that are there but are no picture.
    EXPECT_EQ(log.count("cannot read picture 'pics/none.png'", LogLevel::Error), 1u);
    EXPECT_EQ(log.count("cannot decode picture 'pics/broken.png'", LogLevel::Error), 1u);

    // A failed replacement keeps the old picture.
    auto s = Sprite::create("pics/grad.png");
    // The call reports failure through its return value and leaves the size at 7 x 5, so a caller
    // can go on drawing the sprite.
    EXPECT_FALSE(s->setTexture("pics/none.png"));
    EXPECT_EQ(s->getContentSize(), (Size{7.f, 5.f}));
}

TEST_F(HeadlessPictures, SvgSourcesDecodeAtTheirDeclaredSize) {
    // This replaces the temporary directory set in SetUp. The fixtures macro must expand to a
    // string literal, because it is joined to the path by adjacency.
    FileUtils::getInstance().setSearchPaths({LUMIVALE_FIXTURES "/widgets"});
    auto s = Sprite::create("pictures/frame.svg");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->getContentSize(), (Size{40.f, 24.f}));
    const uint8_t* p = s->getTexture()->getPixels().data() + (12 * 40 + 20) * 4;
    // Row 12, column 20 is the middle of the 40 x 24 picture: index 12 * 40 + 20 = 500, byte 2000.
    EXPECT_EQ(p[0], 255);
    EXPECT_EQ(p[1], 0);
    EXPECT_EQ(p[3], 255);
}

TEST_F(HeadlessPictures, SpriteDrawsOneQuadWithItsTextureProgramAndState) {
    dir.write("shaders/a.vert", "attribute vec4 a_position;");
    dir.write("shaders/b.frag", "uniform float u_radius;");
    auto program = ShaderProgram::createWithFilenames("shaders/a.vert", "shaders/b.frag");
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(program->getFragmentSource(), "uniform float u_radius;");
    program->bindAttribLocation(ShaderProgram::ATTRIBUTE_NAME_POSITION, VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation("a_extra", 3);
    // Two bindings are made here but four are listed, so creating the program already added some,
    // a_color among them.
    ASSERT_EQ(program->getAttribBindings().size(), 4u);
    EXPECT_EQ(program->getAttribBindings()[1].name, "a_color");
    EXPECT_EQ(program->getAttribBindings()[1].location, 1u);
    EXPECT_EQ(program->getAttribBindings()[3].location, 3u);
    EXPECT_TRUE(program->link());
    EXPECT_TRUE(program->isLinked());
    auto state = std::make_shared<ShaderState>(program);
    state->setUniformVec3("u_outlineColor", 1.f, 0.5f, 0.f);
    state->setUniformFloat("u_radius", 0.01f);
    state->setUniformTexture("img_star_open", TextureCache::getInstance().addImage("pics/grad.png"));
    state->setUniformFloat("u_radius", 0.02f);  // a second set replaces the value
    // Four set calls leave three entries, because u_radius was set twice under one name.
    ASSERT_EQ(state->getUniforms().size(), 3u);
    EXPECT_EQ(state->find("u_radius")->values[0], 0.02f);
    EXPECT_EQ(state->find("u_outlineColor")->kind, ShaderState::Kind::Vec3);
    EXPECT_EQ(state->find("u_outlineColor")->values[1], 0.5f);
    EXPECT_NE(state->find("img_star_open")->texture, nullptr);
    EXPECT_EQ(state->find("missing"), nullptr);

    auto s = Sprite::create("pics/grad.png");
    s->setShaderState(state);
    s->setPosition(100.f, 50.f);
    s->setScale(2.f);
    RenderQueue q;
    q.build(*s);
    ASSERT_EQ(q.commands().size(), 1u);
    // This refers into the queue's own storage, so it must not be used after the clear below. The
    // command holds plain pointers, so sprite, program and state have to outlive it.
    const RenderCommand& c = q.commands()[0];
    EXPECT_EQ(c.texture, s->getTexture().get());
    EXPECT_EQ(c.program, program.get());
    EXPECT_EQ(c.state, state.get());
    // Anchor in the middle, scaled 2: 14 x 10 around (100, 50).
    EXPECT_FLOAT_EQ(c.v[0].x, 93.f);
    EXPECT_FLOAT_EQ(c.v[0].y, 45.f);
    // v[0] and v[3] are opposite corners: 100 - 7 = 93 and 100 + 7 = 107 across, 50 - 5 = 45 and
    // 50 + 5 = 55 up.
    EXPECT_FLOAT_EQ(c.v[3].x, 107.f);
    EXPECT_FLOAT_EQ(c.v[3].y, 55.f);

    // Back to the standard program: the state made for the old one goes too.
    s->setShaderProgram(nullptr);
    // Cleared first so that commands()[0] is the command of the second build.
    q.clear();
    q.build(*s);
    EXPECT_EQ(q.commands()[0].program, nullptr);
    EXPECT_EQ(q.commands()[0].state, nullptr);
}

TEST_F(HeadlessPictures, ShaderProgramFromMissingFileIsNullWithError) {
    dir.write("shaders/a.vert", "void main(){}");
    LogCapture log;
    // The vertex shader exists, so the null result and the single error come from the fragment
    // file alone.
    EXPECT_EQ(ShaderProgram::createWithFilenames("shaders/a.vert", "shaders/missing.frag"), nullptr);
    EXPECT_EQ(log.count("cannot read fragment shader 'shaders/missing.frag'", LogLevel::Error), 1u);
}

}  // namespace
