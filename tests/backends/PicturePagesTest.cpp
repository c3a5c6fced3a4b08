// Large pictures held as pages, drawn only where they show, and opaque ones
// drawn without blending: every frame must look as the picture drawn whole
// as one blended texture would, seams, scaling, rotation and tint included.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "GlTestSupport.h"
#include "engine/render/PictureCoverage.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;

namespace {

// 300 x 260 pixels (above the size coverage is measured at): a colour
// gradient with hard-edged transparent holes and a soft-edged blob, so that
// seams and hidden parts sit next to visible pixels of every alpha.
std::shared_ptr<Texture2D> patchwork(bool opaque) {
    const int w = 300, h = 260;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = static_cast<uint8_t>((x ^ y) & 0xff);
            int a = 255;
            if (!opaque) {
                const bool hole = (x < 150 && y < 120) || (x > 200 && y > 70 && y < 90) || x == 297;
                const float d = std::hypot(static_cast<float>(x - 70), static_cast<float>(y - 60));
                a = hole ? 0 : 255;
                if (d < 40.f) a = static_cast<int>(std::clamp(255.f - d * 6.f, 0.f, 255.f));
            }
            p[3] = static_cast<uint8_t>(a);
        }
    auto t = std::make_shared<Texture2D>(w, h, px, "patchwork");
    t->setCoverage(PictureCoverage::measure(w, h, px.data()));
    return t;
}

class PicturePagesTest : public gl_test::OffscreenTest {
protected:
    void TearDown() override {
        scene_.reset();
        OffscreenTest::TearDown();
    }
    // What `add` puts over a backdrop of stripes, drawn; the frame.
    std::vector<uint8_t> overStripes(const std::function<void(Scene&)>& add) {
        scene_ = Scene::create();
        auto backdrop = Sprite::createWithTexture(stripes());
        backdrop->setScale(20.f);
        backdrop->setPosition(740.f, 384.f);
        scene_->addChild(backdrop);
        add(*scene_);
        show(scene_);
        host_->renderFrame();
        auto px = renderer().readPixels();
        Director::getInstance()->runWithScene(Scene::create());
        scene_.reset();
        return px;
    }
    // The picture over a backdrop of stripes, placed by `place`; the frame.
    template <typename Place>
    std::vector<uint8_t> frame(const std::shared_ptr<Texture2D>& t, Place place, uint8_t opacity = 255) {
        return overStripes([&](Scene& scene) {
            auto s = Sprite::createWithTexture(t);
            place(*s);
            s->setOpacity(opacity);
            scene.addChild(s);
        });
    }
    static std::shared_ptr<Texture2D> stripes() {
        std::vector<Color4B> c;
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 80; ++x) c.push_back((x / 4 + y / 4) % 2 ? Color4B{200, 40, 40, 255} : Color4B{20, 90, 160, 255});
        return gl_test::texture(80, 40, c, "stripes");
    }
    // Runs `scene` now: with a scene running, the director takes a new one
    // at its next step, and a frame drawn before that shows the old one.
    static void show(const std::shared_ptr<Scene>& scene) {
        Director::getInstance()->runWithScene(scene);
        Director::getInstance()->step(0.f);
    }
    static int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int d = 0;
        for (size_t i = 0; i < std::min(a.size(), b.size()); ++i) d = std::max(d, std::abs(a[i] - b[i]));
        return a.size() == b.size() ? d : 999;
    }
    std::shared_ptr<Scene> scene_;
};

TEST_F(PicturePagesTest, PagedAndTrimmedPicturesDrawAsTheWholePictureWould) {
    struct Case {
        const char* name;
        bool opaque;
        uint8_t opacity;
        float scale, rotation;
        bool flip;
    } cases[] = {
        {"magnified", false, 255, 2.3f, 0.f, false},
        {"shrunk, rotated", false, 255, 0.7f, 33.f, false},
        {"flipped, see-through", false, 128, 1.6f, 0.f, true},
        {"opaque, rotated", true, 255, 1.9f, -20.f, false},
        {"opaque, see-through", true, 100, 1.3f, 0.f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto place = [&](Sprite& s) {
            s.setPosition(700.f, 400.f);
            s.setScale(c.scale);
            s.setRotation(c.rotation);
            s.setFlippedX(c.flip);
        };
        // Whole: one texture, blended, every pixel drawn.
        renderer().setPageBytes(64u << 20);
        renderer().setSkipsHiddenParts(false);
        const auto whole = frame(patchwork(c.opaque), place, c.opacity);
        // Pages of about 40 rows, hidden parts skipped.
        renderer().setPageBytes(300 * 42 * 4);
        renderer().setSkipsHiddenParts(true);
        auto t = patchwork(c.opaque);
        const auto split = frame(t, place, c.opacity);
        EXPECT_LE(maxDifference(whole, split), 2);
    }
}

// A picture that shows in a small part of it (a scene's overlay) is held
// only where it shows, each part small enough to share a sheet, and draws
// as the whole picture would.
TEST_F(PicturePagesTest, ASparsePictureIsHeldOnlyWhereItShows) {
    const int w = 300, h = 260;
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const float a = std::hypot(static_cast<float>(x - 60), static_cast<float>(y - 50));
            const float b = std::hypot(static_cast<float>(x - 230), static_cast<float>(y - 200));
            const float d = std::min(a, b);
            if (d >= 30.f) continue;
            uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
            p[0] = static_cast<uint8_t>(x * 255 / w);
            p[1] = static_cast<uint8_t>(y * 255 / h);
            p[2] = 90;
            p[3] = static_cast<uint8_t>(std::clamp(255.f - d * 8.f, 0.f, 255.f));
        }
    auto sparse = [&] {
        auto t = std::make_shared<Texture2D>(w, h, px, "sparse");
        t->setCoverage(PictureCoverage::measure(w, h, px.data()));
        return t;
    };
    const size_t shown = sparse()->getCoverage().visible.size();
    ASSERT_GE(shown, 2u);
    auto place = [](Sprite& s) {
        s.setPosition(700.f, 400.f);
        s.setScale(2.1f);
        s.setRotation(12.f);
    };
    renderer().setSkipsHiddenParts(false);
    const auto whole = frame(sparse(), place);
    renderer().setSkipsHiddenParts(true);
    auto t = sparse();
    const auto parts = frame(t, place);
    EXPECT_LE(maxDifference(whole, parts), 2);
    // A page for each part that shows, all in a sheet: the picture as one
    // texture would be one page.
    EXPECT_EQ(renderer().pageCount(t->getBackendHandle()), shown);
    EXPECT_EQ(renderer().sheetCount(), 1u);
}

TEST_F(PicturePagesTest, APictureIsSplitIntoPagesOfTheGivenSize) {
    renderer().setPageBytes(300 * 42 * 4);
    auto t = patchwork(false);
    const auto px = frame(t, [](Sprite& s) { s.setPosition(700.f, 400.f); });
    // 40 rows a page (a border row on either side): seven pages for 260 rows.
    EXPECT_EQ(renderer().pageCount(t->getBackendHandle()), 7u);
    EXPECT_FALSE(px.empty());
}

TEST_F(PicturePagesTest, HiddenPartsAreNotDrawn) {
    // Only the top-left 64 x 64 of a large picture shows: a frame with the
    // skip draws a quad far smaller than the picture, visible the same.
    std::vector<uint8_t> px(512u * 512u * 4u, 0);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 512 + x) * 4];
            p[0] = p[3] = 255;
        }
    const PictureCoverage cov = PictureCoverage::measure(512, 512, px.data());
    ASSERT_TRUE(cov.measured);
    EXPECT_FALSE(cov.opaque);
    ASSERT_EQ(cov.visible.size(), 1u);
    // The neighbours of the last shown pixels reach into the next cells.
    EXPECT_EQ(cov.visible[0], (Rect{0.f, 0.f, 96.f, 96.f}));

    auto t = std::make_shared<Texture2D>(512, 512, px, "corner");
    t->setCoverage(cov);
    auto s = Sprite::createWithTexture(t);
    s->setPosition(740.f, 384.f);
    scene_ = Scene::create();
    scene_->addChild(s);
    show(scene_);
    host_->renderFrame();
    // Design (484..548, 576..640) shows red; one frame pixel is two units.
    EXPECT_TRUE(gl_test::near(designPixel(500.f, 620.f), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(gl_test::near(designPixel(700.f, 400.f), Color4B{0, 0, 0, 255}));
    EXPECT_EQ(renderer().lastFrameStats().quads, 1u);
}

TEST_F(PicturePagesTest, NodesFadedOutCompletelyCostNoDrawing) {
    // Over the stripes: a large picture at opacity 0 (a panel entry not
    // shown yet, a button's see-through plate).
    auto draw = [&](bool withFaded) {
        return overStripes([&](Scene& scene) {
            if (!withFaded) return;
            auto s = Sprite::createWithTexture(patchwork(false));
            s->setPosition(700.f, 400.f);
            s->setScale(1.5f);
            s->setOpacity(0);
            scene.addChild(s);
        });
    };
    const auto bare = draw(false);
    ASSERT_EQ(renderer().lastFrameStats().quads, 1u);
    for (const bool skips : {false, true}) {
        SCOPED_TRACE(skips ? "skipped" : "drawn");
        renderer().setSkipsHiddenParts(skips);
        EXPECT_EQ(maxDifference(bare, draw(true)), 0);
        EXPECT_EQ(renderer().lastFrameStats().quads, skips ? 1u : 2u);
    }
}

}  // namespace

TEST(PictureCoverage, MeasuresWhatShows) {
    auto measure = [](int w, int h, auto alphaAt) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 255);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) px[(static_cast<size_t>(y) * w + x) * 4 + 3] = alphaAt(x, y);
        return PictureCoverage::measure(w, h, px.data());
    };
    // Small: drawn whole, or not at all when nothing shows, or unblended
    // when opaque.
    const auto smallEmpty = measure(100, 100, [](int, int) { return uint8_t{0}; });
    EXPECT_TRUE(smallEmpty.measured && !smallEmpty.opaque && smallEmpty.visible.empty());
    const auto smallPart = measure(100, 100, [](int x, int) { return static_cast<uint8_t>(x < 10 ? 255 : 0); });
    EXPECT_TRUE(smallPart.measured && !smallPart.opaque);
    ASSERT_EQ(smallPart.visible.size(), 1u);
    EXPECT_EQ(smallPart.visible[0], (Rect{0.f, 0.f, 100.f, 100.f}));
    const auto smallOpaque = measure(100, 100, [](int, int) { return uint8_t{255}; });
    EXPECT_TRUE(smallOpaque.measured && smallOpaque.opaque);
    // Opaque: one rectangle, the picture.
    const auto opaque = measure(300, 300, [](int, int) { return uint8_t{255}; });
    EXPECT_TRUE(opaque.measured && opaque.opaque);
    ASSERT_EQ(opaque.visible.size(), 1u);
    EXPECT_EQ(opaque.visible[0], (Rect{0.f, 0.f, 300.f, 300.f}));
    // Nothing shows.
    const auto empty = measure(300, 300, [](int, int) { return uint8_t{0}; });
    EXPECT_TRUE(empty.measured && !empty.opaque && empty.visible.empty());
    // A single faint pixel on a cell corner reaches the three cells around
    // it (its neighbours are read when filtering).
    const auto dot = measure(320, 320, [](int x, int y) { return static_cast<uint8_t>(x == 64 && y == 64 ? 1 : 0); });
    ASSERT_EQ(dot.visible.size(), 1u);
    EXPECT_EQ(dot.visible[0], (Rect{32.f, 32.f, 64.f, 64.f}));
    // Two bands of rows: two rectangles across the whole width, the rows
    // between them left out.
    const auto bands = measure(320, 320, [](int, int y) { return static_cast<uint8_t>((y < 40 || y >= 250) ? 255 : 0); });
    ASSERT_EQ(bands.visible.size(), 2u);
    EXPECT_EQ(bands.visible[0], (Rect{0.f, 0.f, 320.f, 64.f}));
    EXPECT_EQ(bands.visible[1], (Rect{0.f, 224.f, 320.f, 96.f}));
}

TEST(ClipQuadToTextureArea, KeepsThePartOfTheQuadThatShowsTheArea) {
    // A quad from (100, 100) to (300, 200) showing the whole picture, v down.
    Vertex q[4] = {{100.f, 100.f, 10, 20, 30, 255, 0.f, 1.f},
                   {300.f, 100.f, 10, 20, 30, 255, 1.f, 1.f},
                   {100.f, 200.f, 10, 20, 30, 255, 0.f, 0.f},
                   {300.f, 200.f, 10, 20, 30, 255, 1.f, 0.f}};
    Vertex out[4];
    // The picture's top-right quarter is the quad's top-right quarter.
    ASSERT_TRUE(clipQuadToTextureArea(q, Rect{0.5f, 0.f, 0.5f, 0.5f}, out));
    EXPECT_FLOAT_EQ(out[0].x, 200.f);
    EXPECT_FLOAT_EQ(out[0].y, 150.f);
    EXPECT_FLOAT_EQ(out[3].x, 300.f);
    EXPECT_FLOAT_EQ(out[3].y, 200.f);
    EXPECT_FLOAT_EQ(out[0].u, 0.5f);
    EXPECT_FLOAT_EQ(out[0].v, 0.5f);
    EXPECT_EQ(out[3].g, 20);
    // An area the quad does not show, and a degenerate quad.
    Vertex part[4] = {q[0], q[1], q[2], q[3]};
    for (Vertex& v : part) v.u *= 0.25f;  // shows u 0..0.25 only
    EXPECT_FALSE(clipQuadToTextureArea(part, Rect{0.5f, 0.f, 0.5f, 1.f}, out));
    Vertex flat[4] = {q[0], q[0], q[0], q[0]};
    EXPECT_FALSE(clipQuadToTextureArea(flat, Rect{0.f, 0.f, 1.f, 1.f}, out));
    // Mirrored: u runs right to left, the clipped part lands on the left.
    Vertex mirrored[4] = {q[0], q[1], q[2], q[3]};
    for (Vertex& v : mirrored) v.u = 1.f - v.u;
    ASSERT_TRUE(clipQuadToTextureArea(mirrored, Rect{0.75f, 0.f, 0.25f, 1.f}, out));
    EXPECT_FLOAT_EQ(std::min(out[0].x, out[1].x), 100.f);
    EXPECT_FLOAT_EQ(std::max(out[0].x, out[1].x), 150.f);
}
