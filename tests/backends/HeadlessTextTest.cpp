/*
 * Checks the headless text rasteriser, both directly and through Label: font lookup, measuring,
 * wrapping, alignment and drawing. Labels reach the installed rasteriser through
 * TextRasterizer::get(), and the fixture hands out that same object for direct calls. As it
 * remembers sizes and faces between calls, two tests compare it with a newly built one, which has
 * nothing remembered. Size checks allow a few pixels of rounding, and ink checks read the alpha
 * bytes of the finished texture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/WidgetTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "headless/HeadlessBackends.h"

using namespace engine;
using widget_test::LogCapture;

namespace {

// Holds no state of its own; the rasteriser it hands out is the globally installed one.
class HeadlessText : public ::testing::Test {
protected:
    void SetUp() override { headless::installBackends(); }
    // The cast is unchecked, so it relies on SetUp having installed the headless rasteriser first.
    headless::SdlTextRasterizer& raster() { return *static_cast<headless::SdlTextRasterizer*>(TextRasterizer::get()); }
};

// Columns of the bitmap that hold any ink.
std::pair<int, int> inkColumns(const Texture2D& t) {
    // Starts from an empty range: a bitmap without ink returns (width, -1), with lo greater than
    // hi. The first inked column, say 5, then sets both ends to 5.
    int lo = t.getPixelsWide(), hi = -1;
    for (int y = 0; y < t.getPixelsHigh(); ++y)
        for (int x = 0; x < t.getPixelsWide(); ++x)
            if (t.getPixels()[(static_cast<size_t>(y) * t.getPixelsWide() + x) * 4 + 3] > 0) {
                lo = std::min(lo, x);
                hi = std::max(hi, x);
            }
    return {lo, hi};
}

TEST_F(HeadlessText, GameFontNamesResolveToInstalledFacesWithoutWarnings) {
    LogCapture log;
    struct Case {
        const char* name;
        bool bold;
    } cases[] = {{"Arial", false}, {"Arial Bold", true}, {"AmericanTypewriter", false}, {"Marker Felt", false}};
    for (const auto& c : cases) {
        // A name such as "Arial Bold" must yield both a face and the bold flag; the table states
        // which names are expected to be bold.
        const headless::ResolvedFont f = raster().resolve(c.name);
        EXPECT_FALSE(f.fallback) << c.name;
        EXPECT_FALSE(f.file.empty()) << c.name;
        EXPECT_EQ(f.bold, c.bold) << c.name;
    }
    // The resolved family may differ from the name asked for and still not count as a fallback.
    // The bold name must lead to a font file of its own.
    EXPECT_EQ(raster().resolve("Arial").family, "Liberation Sans");
    EXPECT_NE(raster().resolve("Arial Bold").file, raster().resolve("Arial").file);
    EXPECT_EQ(log.count("not installed", LogLevel::Warning), 0u);
}

TEST_F(HeadlessText, UnknownFontFallsBackWithOneWarning) {
    LogCapture log;
    auto a = Label::createWithSystemFont("Hello", "No Such Face 42", 30);
    auto b = Label::createWithSystemFont("Hello again", "No Such Face 42", 30);
    EXPECT_GT(a->getContentSize().width, 0.f);
    EXPECT_GT(b->getContentSize().width, a->getContentSize().width);
    // Two labels used the missing face but only one warning is logged, so the warning is given per
    // font name and not per label.
    EXPECT_EQ(log.count("'No Such Face 42' is not installed", LogLevel::Warning), 1u);
    EXPECT_TRUE(raster().resolve("No Such Face 42").fallback);
}

TEST_F(HeadlessText, LatinAndCyrillicTextIsMeasuredForReal) {
    auto one = Label::createWithSystemFont("W", "Arial", 40);
    auto three = Label::createWithSystemFont("WWW", "Arial", 40);
    auto cyr = Label::createWithSystemFont("Загрузка...", "Arial", 40);
    auto small = Label::createWithSystemFont("Загрузка...", "Arial", 20);
    EXPECT_GT(one->getContentSize().width, 20.f);
    // Three capitals should be three times as wide as one; the 3 pixels of slack absorb rounding
    // in the separate measurements.
    EXPECT_NEAR(three->getContentSize().width, 3 * one->getContentSize().width, 3.f);
    // Eleven glyphs: far wider than one capital.
    EXPECT_GT(cyr->getContentSize().width, 4 * one->getContentSize().width);
    // Half the font size gives about half the width, so doubling the small label must come within
    // 6 pixels of the large one.
    EXPECT_NEAR(small->getContentSize().width * 2, cyr->getContentSize().width, 6.f);
    EXPECT_GE(one->getContentSize().height, 40.f);

    const Texture2D* t = cyr->getTexture();
    ASSERT_NE(t, nullptr);
    // The bitmap is exactly as large as the label, so its pixels map one to one onto the content
    // size.
    EXPECT_EQ(t->getPixelsWide(), static_cast<int>(cyr->getContentSize().width));
    EXPECT_EQ(t->getPixelsHigh(), static_cast<int>(cyr->getContentSize().height));
    auto [lo, hi] = inkColumns(*t);
    // Cyrillic glyphs were drawn, not blanks or boxes at one spot.
    EXPECT_LT(lo, 5);
    // Ink near both edges shows that the text spans the measured width; the 25 pixels leave room
    // for the narrow dots at the end.
    EXPECT_GT(hi, t->getPixelsWide() - 25);
}

TEST_F(HeadlessText, LineBreaksAndWrappingGrowTheHeight) {
    auto oneLine = Label::createWithSystemFont("alpha beta", "Arial", 24);
    auto twoLines = Label::createWithSystemFont("alpha\r\nbeta", "Arial", 24);
    // "\r\n" counts as one break. Were each character a break, the height would be three lines,
    // not two.
    EXPECT_NEAR(twoLines->getContentSize().height, 2 * oneLine->getContentSize().height, 1.f);
    EXPECT_LT(twoLines->getContentSize().width, oneLine->getContentSize().width);

    const std::string text = "one two three four five six seven eight nine ten";
    // A height of 0 leaves the height open while the width of 120 sets where lines wrap.
    auto wrapped = Label::createWithSystemFont(text, "Arial", 24, Size{120.f, 0.f});
    // The width is that of the box, not that of the longest wrapped line.
    EXPECT_EQ(wrapped->getContentSize().width, 120.f);
    EXPECT_GE(wrapped->getContentSize().height, 4 * oneLine->getContentSize().height - 1);
    auto fixed = Label::createWithSystemFont(text, "Arial", 24, Size{120.f, 60.f});
    // With both sides given the box wins: the height stays 60, although the same text wrapped at
    // this width takes at least four lines.
    EXPECT_EQ(fixed->getContentSize(), (Size{120.f, 60.f}));
}

TEST_F(HeadlessText, HorizontalAlignmentPlacesInkInTheBox) {
    auto make = [](TextHAlignment a) {
        auto l = Label::createWithSystemFont("ab", "Arial", 24, Size{300.f, 40.f}, a, TextVAlignment::CENTER);
        return inkColumns(*l->getTexture());
    };
    auto left = make(TextHAlignment::LEFT);
    auto centre = make(TextHAlignment::CENTER);
    auto right = make(TextHAlignment::RIGHT);
    EXPECT_LT(left.first, 5);
    // The midpoint of the first and last inked column is compared with half the box, 300 / 2 =
    // 150.
    EXPECT_NEAR((centre.first + centre.second) / 2.0, 150.0, 4.0);
    // The last column is 299, so the ink must end within 5 columns of the right edge.
    EXPECT_GT(right.second, 294);
}

// Sizes are remembered per text and style: asking again, in any order,
// answers what a rasteriser that never measured before answers.
TEST_F(HeadlessText, RememberedSizesFollowEveryPartOfTheStyle) {
    auto style = [](const char* font, float size, Size box) {
        TextStyle s;
        s.fontName = font;
        s.fontSize = size;
        s.dimensions = box;
        return s;
    };
    // Long enough to wrap at the narrower widths, so the box is a part of the style that changes
    // the measured size.
    const std::string text = "Collect 13 stars before the lighthouse opens";
    const TextStyle styles[] = {
        style("Arial", 24, Size{}),          style("Arial", 30, Size{}),
        style("Arial Bold", 24, Size{}),     style("AmericanTypewriter", 24, Size{}),
        style("Arial", 24, Size{200.f, 0.f}), style("Arial", 24, Size{120.f, 0.f}),
        style("Arial", 24, Size{200.f, 90.f}),
    };
    // The first pass fills the memory and the second reads it back, after all the other styles
    // were measured in between.
    for (int pass = 0; pass < 2; ++pass) {
        for (const auto& s : styles) {
            SCOPED_TRACE(s.fontName + " " + std::to_string(s.fontSize) + " " + std::to_string(s.dimensions.width) +
                         "x" + std::to_string(s.dimensions.height) + " pass " + std::to_string(pass));
            // Built anew for every style and pass, so it cannot answer from a size remembered
            // earlier.
            headless::SdlTextRasterizer fresh;
            EXPECT_EQ(raster().measure(text, s), fresh.measure(text, s));
            // The longer text uses the same style, so a size remembered by style alone would give
            // a wrong answer here.
            EXPECT_EQ(raster().measure(text + "!", s), fresh.measure(text + "!", s));
        }
    }
}

// One face per font file serves every size: drawing at one size, then
// another of the same file, then the first again gives the pixels a
// rasteriser that never drew before gives.
TEST_F(HeadlessText, InterleavedSizesDrawAsAFreshRasteriserDoes) {
    // 24 and 40 both come back after another size was drawn, which would reveal a size setting
    // left over on the shared face.
    const float sizes[] = {24.f, 40.f, 24.f, 13.f, 40.f};
    for (const char* font : {"Arial", "Arial Bold"})
        for (float size : sizes) {
            SCOPED_TRACE(std::string(font) + " " + std::to_string(size));
            TextStyle s;
            s.fontName = font;
            s.fontSize = size;
            TextBitmap drawn, fresh;
            std::string error;
            ASSERT_TRUE(raster().rasterize("Lighthouse 13", s, drawn, error)) << error;
            headless::SdlTextRasterizer other;
            ASSERT_TRUE(other.rasterize("Lighthouse 13", s, fresh, error)) << error;
            EXPECT_EQ(drawn.width, fresh.width);
            EXPECT_EQ(drawn.height, fresh.height);
            // Equal width and height are not enough: a glyph drawn at a leftover size could still
            // fit the same bitmap, so the pixels are compared as well.
            EXPECT_TRUE(drawn.rgba == fresh.rgba);
        }
}

TEST_F(HeadlessText, TextIsRasterisedOncePerChange) {
    auto l = Label::createWithSystemFont("Found:", "Arial", 30);
    l->setTextColor(Color4B{0, 20, 0, 255});
    RenderQueue q;
    for (int i = 0; i < 3; ++i) {
        q.clear();
        q.build(*l);
    }
    // Three builds of an unchanged label share one bitmap, and the colour set before the first
    // build adds no second one.
    EXPECT_EQ(l->getRasterizeCount(), 1u);
    ASSERT_EQ(q.commands().size(), 1u);
    // The green part of the text colour arrives in the quad's vertices.
    EXPECT_EQ(q.commands()[0].v[0].g, 20);
    const float before = l->getContentSize().width;
    l->setString("Found: 10");
    // The new size is available at once, before the next build.
    EXPECT_GT(l->getContentSize().width, before);
    q.clear();
    q.build(*l);
    q.clear();
    q.build(*l);
    // The new string costs one more rasterising in total, however often the size is asked for or
    // the label is built.
    EXPECT_EQ(l->getRasterizeCount(), 2u);
    // Same string again is no change.
    l->setString("Found: 10");
    q.clear();
    q.build(*l);
    EXPECT_EQ(l->getRasterizeCount(), 2u);
}

}  // namespace
