#include <gtest/gtest.h>

#include <functional>

#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/LabelTextureCache.h"

using namespace engine;

namespace {

// Text of 10 x 10 texels a character whose every alpha byte is a hash of the
// text and style, so a bitmap shows what it was rasterised from; counts its
// rasterisations.
class StampRasterizer final : public ITextRasterizer {
public:
    int rasterized = 0;
    Size measure(const std::string& utf8, const TextStyle& style) override {
        Size s{10.f * static_cast<float>(utf8.size()), 10.f};
        if (style.dimensions.width > 0.f) s.width = style.dimensions.width;
        if (style.dimensions.height > 0.f) s.height = style.dimensions.height;
        return s;
    }
    bool rasterize(const std::string& utf8, const TextStyle& style, TextBitmap& out, std::string&) override {
        ++rasterized;
        const Size s = measure(utf8, style);
        out.width = static_cast<int>(s.width);
        out.height = static_cast<int>(s.height);
        out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, stamp(utf8, style));
        return true;
    }
    static uint8_t stamp(const std::string& utf8, const TextStyle& style) {
        return static_cast<uint8_t>(std::hash<std::string>{}(utf8 + style.fontName) + static_cast<size_t>(style.fontSize) +
                                    static_cast<size_t>(style.hAlign) * 7 + static_cast<size_t>(style.vAlign) * 13);
    }
};

class LabelTextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        raster = std::make_shared<StampRasterizer>();
        TextRasterizer::install(raster);
    }
    void TearDown() override {
        TextRasterizer::install(nullptr);
        LabelTextureCache::getInstance().setSpareBudgetBytes(LabelTextureCache::kDefaultSpareBudgetBytes);
    }
    static Label::Ptr label(const std::string& text, float size = 20.f) {
        return Label::createWithSystemFont(text, "Arial", size);
    }
    // The texture the label draws with (drawn once, as a frame would).
    static const Texture2D* drawn(Label& l) {
        RenderQueue q;
        q.build(l);
        return l.getTexture();
    }
    std::shared_ptr<StampRasterizer> raster;
};

TEST_F(LabelTextureCacheTest, LabelsOfTheSameTextAndStyleShareOneTexture) {
    auto a = label("Play");
    auto b = label("Play");
    b->setTextColor(Color4B{255, 0, 0, 255});  // the colour is no part of the bitmap
    const Texture2D* ta = drawn(*a);
    const Texture2D* tb = drawn(*b);
    ASSERT_NE(ta, nullptr);
    EXPECT_EQ(ta, tb);
    EXPECT_EQ(raster->rasterized, 1);
    EXPECT_EQ(a->getRasterizeCount(), 1u);
    EXPECT_EQ(b->getRasterizeCount(), 0u);

    // A scene built again finds it too, after the first labels are gone.
    a.reset();
    b.reset();
    auto again = label("Play");
    EXPECT_EQ(drawn(*again), ta);
    EXPECT_EQ(raster->rasterized, 1);
}

TEST_F(LabelTextureCacheTest, ChangingOneLabelLeavesTheOthersSharingItsFirstText) {
    auto clock = label("00:10");
    auto other = label("00:10");
    const Texture2D* shared = drawn(*clock);
    ASSERT_EQ(drawn(*other), shared);
    const uint64_t revision = shared->getRevision();
    const std::vector<uint8_t> pixels = shared->getPixels();

    clock->setString("00:09");
    const Texture2D* own = drawn(*clock);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, shared);
    EXPECT_EQ(own->getPixels()[3], StampRasterizer::stamp("00:09", clock->getStyle()));
    EXPECT_EQ(drawn(*other), shared);
    EXPECT_EQ(shared->getRevision(), revision);
    EXPECT_EQ(shared->getPixels(), pixels);

    // Further ticks update the label's own texture in place and leave the
    // cache alone: a clock does not fill it with every second it shows.
    const size_t cached = LabelTextureCache::getInstance().size();
    clock->setString("00:08");
    EXPECT_EQ(drawn(*clock), own);
    EXPECT_EQ(own->getPixels()[3], StampRasterizer::stamp("00:08", clock->getStyle()));
    EXPECT_EQ(LabelTextureCache::getInstance().size(), cached);
    EXPECT_EQ(drawn(*other), shared);
    EXPECT_EQ(shared->getPixels(), pixels);

    // A label showing the clock's later text is not handed the clock's texture.
    auto late = label("00:08");
    const Texture2D* lateTexture = drawn(*late);
    EXPECT_NE(lateTexture, own);
    clock->setString("00:07");
    drawn(*clock);
    EXPECT_EQ(lateTexture->getPixels()[3], StampRasterizer::stamp("00:08", late->getStyle()));
}

TEST_F(LabelTextureCacheTest, AnyChangeOfStyleIsAnotherTexture) {
    const TextStyle base = label("Go")->getStyle();
    struct Case {
        const char* what;
        std::function<void(Label&)> change;
    } cases[] = {
        {"font", [](Label& l) { l.setSystemFontName("Arial Bold"); }},
        {"size", [](Label& l) { l.setSystemFontSize(21.f); }},
        {"box width", [](Label& l) { l.setDimensions(40.f, 0.f); }},
        {"box height", [](Label& l) { l.setDimensions(0.f, 30.f); }},
        {"horizontal alignment", [](Label& l) { l.setHorizontalAlignment(TextHAlignment::RIGHT); }},
        {"vertical alignment", [](Label& l) { l.setVerticalAlignment(TextVAlignment::BOTTOM); }},
        {"text", [](Label& l) { l.setString("Go!"); }},
    };
    auto reference = label("Go");
    const Texture2D* referenceTexture = drawn(*reference);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto l = Label::create();
        l->setString("Go");
        l->setSystemFontName(base.fontName);
        l->setSystemFontSize(base.fontSize);
        c.change(*l);
        const int before = raster->rasterized;
        EXPECT_NE(drawn(*l), referenceTexture);
        EXPECT_EQ(raster->rasterized, before + 1);
    }
}

TEST_F(LabelTextureCacheTest, TextsNoLabelShowsStayWithinTheBudget) {
    auto& cache = LabelTextureCache::getInstance();
    // Each one-character text is 10 x 10 texels, 400 bytes: room for three
    // that no label shows. One a label shows does not count.
    cache.setSpareBudgetBytes(1200);
    auto shown = label("x");
    const Texture2D* tx = drawn(*shown);
    drawn(*label("a"));
    drawn(*label("b"));
    drawn(*label("c"));
    EXPECT_EQ(cache.size(), 4u);
    EXPECT_EQ(cache.spareBytes(), 1200u);

    drawn(*label("a"));  // used again: the most recent now
    drawn(*label("d"));  // "b" is the least recent and goes
    EXPECT_EQ(cache.spareBytes(), 1200u);
    const int before = raster->rasterized;
    drawn(*label("a"));
    EXPECT_EQ(raster->rasterized, before);
    drawn(*label("b"));
    EXPECT_EQ(raster->rasterized, before + 1);

    // Many texts later the spare ones still fit the budget, and the text a
    // label shows is still kept, though it is the least recently used.
    for (int i = 0; i < 100; ++i) drawn(*label(std::string(1, static_cast<char>('e' + i % 20)) + std::to_string(i)));
    EXPECT_LE(cache.spareBytes(), cache.spareBudgetBytes());
    const int later = raster->rasterized;
    EXPECT_EQ(drawn(*label("x")), tx);
    EXPECT_EQ(raster->rasterized, later);
}

TEST_F(LabelTextureCacheTest, LongTextsAreNotKept) {
    // 700 characters: 7000 x 10 texels, far past what a caption takes.
    const std::string paragraph(700, 'w');
    auto first = label(paragraph);
    const Texture2D* own = drawn(*first);
    drawn(*label(paragraph));
    EXPECT_EQ(raster->rasterized, 2);
    EXPECT_EQ(LabelTextureCache::getInstance().size(), 0u);
    // Its texture is the label's own, so a new text updates it in place.
    first->setString(std::string(700, 'v'));
    EXPECT_EQ(drawn(*first), own);
}

TEST_F(LabelTextureCacheTest, ShortMemoryDropsOnlyTexturesNoLabelShows) {
    auto& cache = LabelTextureCache::getInstance();
    auto shown = label("kept");
    drawn(*shown);
    drawn(*label("gone"));
    EXPECT_EQ(cache.size(), 2u);
    cache.removeUnused();
    EXPECT_EQ(cache.size(), 1u);
    const int before = raster->rasterized;
    drawn(*label("kept"));
    EXPECT_EQ(raster->rasterized, before);
}

TEST_F(LabelTextureCacheTest, AnotherRasterizerDrawsTheTextAgain) {
    const Texture2D* first = drawn(*label("Menu"));
    ASSERT_NE(first, nullptr);
    auto other = std::make_shared<StampRasterizer>();
    TextRasterizer::install(other);
    auto l = label("Menu");
    drawn(*l);
    EXPECT_EQ(other->rasterized, 1);
    EXPECT_EQ(l->getRasterizeCount(), 1u);
}

}  // namespace
