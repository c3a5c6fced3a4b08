// How the GL ES 2 renderer batches, uploads and frees textures, maps the
// design area and clips onto the frame, and draws fade transitions.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/TextureUploadQueue.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"

using namespace engine;
using gl_test::near;

namespace {

class GlRendererTest : public gl_test::OffscreenTest {
protected:
    void drawQueue(const RenderQueue& q) {
        renderer().setView(sdl::RenderView::fromDirector(*Director::getInstance()));
        renderer().render(q);
    }
    static void quad(RenderQueue& q, float x, const Texture2D* t, BlendMode blend = BlendMode::Alpha) {
        q.addQuad(AffineTransform::IDENTITY, Rect{x, 100.f, 4.f, 4.f}, Color4B::WHITE, t);
        // No node asks for another blend mode yet; set it on the command.
        const_cast<RenderCommand&>(q.commands().back()).blend = blend;
    }
};

struct BatchCase {
    const char* name;
    std::function<void(RenderQueue&, const Texture2D*, const Texture2D*)> fill;
    uint32_t drawCalls;
};

TEST_F(GlRendererTest, QuadsBatchUntilTextureBlendOrClipChanges) {
    // Too large to share a sheet: each is a GL texture of its own.
    constexpr int kSide = sdl::GlTextureStore::kSheetMaxSide + 1;
    auto a = gl_test::solidTexture(kSide, kSide, Color4B{255, 0, 0, 255}, "a");
    auto b = gl_test::solidTexture(kSide, kSide, Color4B{0, 255, 0, 255}, "b");
    const BatchCase cases[] = {
        {"one texture", [](RenderQueue& q, auto* a, auto*) { for (int i = 0; i < 300; ++i) quad(q, i, a); }, 1},
        {"alternating textures",
         [](RenderQueue& q, auto* a, auto* b) { for (int i = 0; i < 300; ++i) quad(q, i, i % 2 ? a : b); }, 300},
        {"runs of textures",
         [](RenderQueue& q, auto* a, auto* b) { for (int i = 0; i < 300; ++i) quad(q, i, i < 150 ? a : b); }, 2},
        {"colour quads and lines share the white texture",
         [](RenderQueue& q, auto*, auto*) {
             for (int i = 0; i < 100; ++i) {
                 quad(q, i, nullptr);
                 q.addLine(Vec2{0.f, 0.f}, Vec2{50.f, 50.f}, Color4B::WHITE, 2.f);
             }
         },
         1},
        // Tinted quads multiply by their colour; large opaque white ones
        // skip it, small ones batch with the tinted.
        {"large white then tinted quads of one picture",
         [](RenderQueue& q, auto* a, auto*) {
             for (int i = 0; i < 300; ++i)
                 q.addQuad(AffineTransform::IDENTITY, Rect{float(i), 100.f, 300.f, 300.f},
                           i < 150 ? Color4B::WHITE : Color4B{255, 255, 255, 128}, a);
         },
         2},
        {"small white then tinted quads of one picture",
         [](RenderQueue& q, auto* a, auto*) {
             for (int i = 0; i < 300; ++i)
                 q.addQuad(AffineTransform::IDENTITY, Rect{float(i), 100.f, 4.f, 4.f},
                           i < 150 ? Color4B::WHITE : Color4B{255, 255, 255, 128}, a);
         },
         1},
        // Wholly outside the frame or the clip nothing is drawn; a quad
        // reaching in by a little is.
        {"quads outside the frame or the clip",
         [](RenderQueue& q, auto* a, auto* b) {
             const float w = Director::getInstance()->getVisibleSize().width;
             for (float x : {-50.f, w + 10.f}) quad(q, x, a);
             q.pushClip(Rect{0.f, 0.f, 50.f, 50.f});
             quad(q, 10.f, b);  // above the clip
             q.popClip();
             quad(q, -3.f, b);  // one unit in
         },
         1},
        // A quad joins an earlier batch of its picture past a batch whose
        // quads lie apart from it, even with those quads on either side.
        {"past a picture drawn on either side",
         [](RenderQueue& q, auto* a, auto* b) {
             quad(q, 300, b);
             quad(q, 0, a);
             quad(q, 600, a);
             quad(q, 310, b);
         },
         2},
        {"not past a picture that touches it",
         [](RenderQueue& q, auto* a, auto* b) {
             quad(q, 300, b);
             quad(q, 0, a);
             quad(q, 302, a);
             quad(q, 305, b);
         },
         3},
        {"blend changes",
         [](RenderQueue& q, auto* a, auto*) {
             for (int i = 0; i < 10; ++i) quad(q, i, a, i % 2 ? BlendMode::Additive : BlendMode::Alpha);
         },
         10},
        {"a clip splits the batch",
         [](RenderQueue& q, auto* a, auto*) {
             quad(q, 0, a);
             q.pushClip(Rect{0.f, 0.f, 500.f, 500.f});
             quad(q, 1, a);
             q.popClip();
             quad(q, 2, a);
         },
         3},
        // More quads than 16-bit indices can address in one draw.
        {"overflowing one buffer",
         [](RenderQueue& q, auto* a, auto*) { for (int i = 0; i < 20000; ++i) quad(q, i % 1000, a); }, 2},
    };
    for (const auto& c : cases) {
        RenderQueue q;
        c.fill(q, a.get(), b.get());
        drawQueue(q);
        EXPECT_EQ(renderer().lastFrameStats().drawCalls, c.drawCalls) << c.name;
    }
}

// Small pictures share sheets: drawn in turn they make one draw, and they
// look as drawn from textures of their own (within a level: the scaled
// texture coordinates may round a filter weight differently), with no
// colour of a neighbour in the sheet bleeding in at their edges.
TEST_F(GlRendererTest, SmallPicturesDrawFromOneSheetAsFromTexturesOfTheirOwn) {
    std::vector<Color4B> ramp;
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            ramp.push_back(Color4B{static_cast<uint8_t>(x * 16), static_cast<uint8_t>(y * 16), 90,
                                   static_cast<uint8_t>(x == 0 || y == 15 ? 0 : 255)});
    const std::shared_ptr<Texture2D> pictures[] = {
        gl_test::solidTexture(8, 8, Color4B{255, 0, 0, 255}, "red"),
        gl_test::texture(16, 16, ramp, "ramp"),
        gl_test::solidTexture(8, 8, Color4B{0, 0, 255, 255}, "blue"),
    };
    auto frame = [&] {
        RenderQueue q;
        float x = 20.f;
        for (const auto& p : pictures) {
            // Magnified far, so that a texel off shows.
            q.addQuad(AffineTransform::IDENTITY, Rect{x, 200.f, 400.f, 400.f}, Color4B::WHITE, p.get());
            x += 450.f;
        }
        drawQueue(q);
        return renderer().readPixels();
    };
    const std::vector<uint8_t> fromSheet = frame();
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 1u);
    EXPECT_EQ(renderer().sheetCount(), 1u);

    // The same pictures again, each in a texture of its own.
    renderer().releaseAllTextures();
    renderer().setUsesSheets(false);
    const std::vector<uint8_t> own = frame();
    EXPECT_EQ(renderer().sheetCount(), 0u);
    ASSERT_EQ(fromSheet.size(), own.size());
    int worst = 0;
    size_t differing = 0;
    for (size_t i = 0; i < own.size(); ++i) {
        const int d = std::abs(int(fromSheet[i]) - int(own[i]));
        worst = std::max(worst, d);
        differing += d != 0;
    }
    EXPECT_LE(worst, 1);
    EXPECT_LT(differing, own.size() / 100);
}

// Places in sheets are taken and given back: a sheet is as high as the
// pictures waiting to go up need, pictures that die free their places for
// new ones, and a sheet goes with its last picture.
TEST_F(GlRendererTest, SheetsFillUpAndGoWithTheirLastPicture) {
    auto draw = [&](const std::vector<std::shared_ptr<Texture2D>>& pictures) {
        RenderQueue q;
        for (const auto& p : pictures)
            q.addQuad(AffineTransform::IDENTITY, Rect{100.f, 100.f, 50.f, 50.f}, Color4B::WHITE, p.get());
        drawQueue(q);
    };
    using Store = sdl::GlTextureStore;
    // Nothing waiting: a picture makes the least sheet there is, which as
    // many of its size as fill it share; one more makes another.
    const size_t perLeast = (Store::kSheetWidth / 252) * (Store::kSheetMinHeight / 252);
    std::vector<std::shared_ptr<Texture2D>> least;
    for (size_t i = 0; i < perLeast; ++i) least.push_back(gl_test::solidTexture(250, 250, Color4B::WHITE));
    draw(least);
    EXPECT_EQ(renderer().sheetCount(), 1u);
    least.push_back(gl_test::solidTexture(250, 250, Color4B::WHITE));
    draw(least);
    EXPECT_EQ(renderer().sheetCount(), 2u);
    least.clear();
    EXPECT_EQ(renderer().sheetCount(), 0u);
    // 102 x 102 with their borders: one and a half sheets of them.
    const size_t perSheet = (Store::kSheetWidth / 102) * (Store::kSheetHeight / 102);
    std::vector<std::shared_ptr<Texture2D>> pictures;
    for (size_t i = 0; i < perSheet * 3 / 2; ++i) {
        pictures.push_back(gl_test::solidTexture(100, 100, Color4B::WHITE));
        TextureUploadQueue::getInstance().offer(pictures.back());
    }
    draw(pictures);
    TextureUploadQueue::getInstance().clear();
    EXPECT_EQ(renderer().sheetCount(), 2u);
    // Half of the first sheet's pictures die; as many new ones (shorter,
    // and wide ones too) fit in the places they leave.
    const auto half = static_cast<std::ptrdiff_t>(perSheet / 2);
    pictures.erase(pictures.begin(), pictures.begin() + half);
    for (std::ptrdiff_t i = 0; i < half / 2; ++i) pictures.push_back(gl_test::solidTexture(100, 90, Color4B::WHITE));
    for (std::ptrdiff_t i = 0; i < half / 4; ++i) pictures.push_back(gl_test::solidTexture(202, 100, Color4B::WHITE));
    draw(pictures);
    EXPECT_EQ(renderer().sheetCount(), 2u);
    pictures.clear();
    EXPECT_EQ(renderer().sheetCount(), 0u);
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
}

TEST_F(GlRendererTest, TexturesUploadOnceReuploadOnChangeAndAreFreedWhenTheyDie) {
    auto scene = Scene::create();
    auto tex = gl_test::solidTexture(4, 4, Color4B{255, 0, 0, 255});
    auto sprite = Sprite::createWithTexture(tex);
    sprite->setScale(50.f);
    sprite->setPosition(401.f, 401.f);
    scene->addChild(sprite);
    Director::getInstance()->runWithScene(scene);

    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(designPixel(401.f, 401.f), Color4B{255, 0, 0, 255}));
    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 0u);

    // New pixels (a label's text changed, say): uploaded again, drawn new.
    tex->updatePixels(4, 4, gl_test::solidPixels(4, 4, Color4B{0, 0, 255, 255}));
    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(designPixel(401.f, 401.f), Color4B{0, 0, 255, 255}));
    EXPECT_EQ(renderer().gpuTextureCount(), 1u);

    // A low-memory warning frees the GPU copy; the texture uploads again.
    SDL_Event low{};
    low.type = SDL_APP_LOWMEMORY;
    host_->handleEvent(low);
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
    host_->renderFrame();
    EXPECT_EQ(renderer().lastFrameStats().textureUploads, 1u);
    EXPECT_TRUE(near(designPixel(401.f, 401.f), Color4B{0, 0, 255, 255}));
    EXPECT_EQ(renderer().gpuTextureCount(), 1u);

    // When the last owner lets go, the GPU texture goes with it.
    sprite->removeFromParent();
    sprite.reset();
    tex.reset();
    EXPECT_EQ(renderer().gpuTextureCount(), 0u);
}

TEST_F(GlRendererTest, FixedHeightDesignFillsAWiderFrameAndClipsMapThroughTheViewport) {
    host_.reset();
    openHost(960, 640);
    Director* d = Director::getInstance();
    ASSERT_EQ(d->getWinSize().width, 1152.f);  // 768 * 960 / 640

    RenderQueue q;
    q.addQuad(AffineTransform::IDENTITY, Rect{0.f, 0.f, 1152.f, 768.f}, Color4B{0, 0, 255, 255});
    q.pushClip(Rect{120.f, 120.f, 240.f, 240.f});
    q.addQuad(AffineTransform::IDENTITY, Rect{0.f, 0.f, 1152.f, 768.f}, Color4B{0, 255, 0, 255});
    q.popClip();
    drawQueue(q);

    const Color4B blue{0, 0, 255, 255}, green{0, 255, 0, 255};
    // The whole frame shows the design area: corners are blue.
    EXPECT_TRUE(near(pixel(0, 0), blue));
    EXPECT_TRUE(near(pixel(959, 639), blue));
    // Design 120..360 at 640/768 scale is frame pixels 100..300 from the
    // bottom-left, i.e. rows 340..539 from the top.
    EXPECT_TRUE(near(pixel(101, 538), green));
    EXPECT_TRUE(near(pixel(298, 341), green));
    EXPECT_TRUE(near(pixel(98, 450), blue));
    EXPECT_TRUE(near(pixel(302, 450), blue));
    EXPECT_TRUE(near(pixel(200, 338), blue));
    EXPECT_TRUE(near(pixel(200, 542), blue));

    // With a letterboxing policy the viewport shrinks and bars stay clear.
    d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::ShowAll);
    RenderQueue full;
    full.addQuad(AffineTransform::IDENTITY, Rect{0.f, 0.f, 1480.f, 768.f}, green);
    drawQueue(full);
    EXPECT_TRUE(near(pixel(480, 10), Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(480, 629), Color4B{0, 0, 0, 255}));
    EXPECT_TRUE(near(pixel(480, 320), green));
}

TEST_F(GlRendererTest, ARegionReadIsThatPartOfTheFullFrameTopRowFirst) {
    // Four colours in the quadrants of a 2 x 2 design-unit square around
    // design (100, 700): frame pixels (49, 33) to (50, 34).
    RenderQueue q;
    const Color4B red{255, 0, 0, 255}, green{0, 255, 0, 255}, blue{0, 0, 255, 255}, white = Color4B::WHITE;
    q.addQuad(AffineTransform::IDENTITY, Rect{98.f, 700.f, 2.f, 2.f}, red);     // top-left
    q.addQuad(AffineTransform::IDENTITY, Rect{100.f, 700.f, 2.f, 2.f}, green);  // top-right
    q.addQuad(AffineTransform::IDENTITY, Rect{98.f, 698.f, 2.f, 2.f}, blue);    // bottom-left
    q.addQuad(AffineTransform::IDENTITY, Rect{100.f, 698.f, 2.f, 2.f}, white);  // bottom-right
    drawQueue(q);

    const std::vector<uint8_t> part = renderer().readPixels(49, 33, 2, 2);
    ASSERT_EQ(part.size(), 16u);
    auto at = [&](size_t i) { return Color4B{part[i * 4], part[i * 4 + 1], part[i * 4 + 2], part[i * 4 + 3]}; };
    EXPECT_TRUE(near(at(0), red));
    EXPECT_TRUE(near(at(1), green));
    EXPECT_TRUE(near(at(2), blue));
    EXPECT_TRUE(near(at(3), white));

    const std::vector<uint8_t> full = renderer().readPixels();
    const size_t row = 740u * 4u;
    for (size_t y = 0; y < 2; ++y)
        for (size_t b = 0; b < 8; ++b) EXPECT_EQ(part[y * 8 + b], full[(33 + y) * row + 49 * 4 + b]) << y << " " << b;
}

TEST_F(GlRendererTest, FadeTransitionDarkensTheOldSceneThenRevealsTheNewOne) {
    auto solidScene = [](Color4B c) {
        auto s = Scene::create();
        s->addChild(LayerColor::create(c, 1480.f, 768.f));
        return s;
    };
    Director* d = Director::getInstance();
    d->runWithScene(solidScene(Color4B{255, 0, 0, 255}));
    auto incoming = solidScene(Color4B{0, 0, 255, 255});
    d->replaceScene(TransitionFade::create(1.f, incoming));

    const float dt = 1.f / 60.f;
    host_->frame(dt, false);  // the transition starts at the end of this step
    std::vector<Color4B> seen;
    for (int frame = 1; frame <= 70; ++frame) {
        host_->frame(dt, false);
        if (frame == 15 || frame == 30 || frame == 45 || frame == 70) seen.push_back(designPixel(741.f, 385.f));
    }
    ASSERT_EQ(seen.size(), 4u);
    // A quarter in: the old scene half covered by black.
    EXPECT_TRUE(near(seen[0], Color4B{128, 0, 0, 255}, 12));
    // Half way: all black.
    EXPECT_TRUE(near(seen[1], Color4B{0, 0, 0, 255}, 12));
    // Three quarters: the new scene half uncovered.
    EXPECT_TRUE(near(seen[2], Color4B{0, 0, 128, 255}, 12));
    // Over: the new scene runs on its own.
    EXPECT_TRUE(near(seen[3], Color4B{0, 0, 255, 255}));
    EXPECT_EQ(d->getRunningScene(), incoming.get());
}

}  // namespace
