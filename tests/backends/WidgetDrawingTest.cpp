/*
 * Builds widgets on the headless backends and checks the sizes they report and the commands they
 * put into a render queue. Most tests set up a widget, build it into a RenderQueue and read
 * corners, colours or texture coordinates from the commands; the text test reads the pixels of the
 * label's texture instead. Two small gradient pictures, written to a temporary folder that is the
 * search path, supply known sizes to calculate from. SetUp installs the backends and the search
 * path before a widget loads a picture, and the Director is destroyed after each test so that its
 * state does not carry over.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "backends/PictureTestSupport.h"
#include "engine/WidgetTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "headless/HeadlessBackends.h"

using namespace engine;
using widget_test::TempDir;

namespace {

class WidgetDrawing : public ::testing::Test {
protected:
    void SetUp() override {
        headless::installBackends();
        FileUtils::getInstance().setSearchPaths({dir.path().string()});
        // The sizes matter to the tests: a bar 20 wide shows 5 at 25 percent, and a button starts
        // out at its picture's 12 x 6.
        ASSERT_TRUE(widget_test::writeGradientPng(dir.file("bar.png"), 20, 4));
        ASSERT_TRUE(widget_test::writeGradientPng(dir.file("btn.png"), 12, 6));
    }
    void TearDown() override { Director::destroyInstance(); }
    TempDir dir;
};

TEST_F(WidgetDrawing, TextAdaptsToItsStringOrKeepsItsArea) {
    auto t = ui::Text::create("Hi", "Arial", 30);
    const Size small = t->getContentSize();
    t->setString("Hello there, traveller");
    EXPECT_GT(t->getContentSize().width, small.width * 3);

    // The scroll-text flow: adaptation off, an area, then the text.
    t->ignoreContentAdaptWithSize(false);
    t->setContentSize({200.f, 300.f});
    t->setString("");
    t->setString("Это длинный текст дневника, который переносится по словам внутри области.");
    EXPECT_EQ(t->getContentSize(), (Size{200.f, 300.f}));
    const Texture2D* tex = t->getVirtualRenderer()->getTexture();
    ASSERT_NE(tex, nullptr);
    // The texture has one pixel per unit of the area, which is why the scan below can use 200 as
    // its row length.
    EXPECT_EQ(tex->getPixelsWide(), 200);
    EXPECT_EQ(tex->getPixelsHigh(), 300);
    // Wrapped: ink on several lines, all of it inside the area's width.
    int inkRows = 0;
    for (int y = 0; y < 300; ++y) {
        bool ink = false;
        // Four bytes per pixel with alpha last: x = 5, y = 2 reads byte (2 * 200 + 5) * 4 + 3 =
        // 1623. The scan of a row ends at its first inked pixel.
        for (int x = 0; x < 200 && !ink; ++x) ink = tex->getPixels()[(static_cast<size_t>(y) * 200 + x) * 4 + 3] > 0;
        inkRows += ink;
    }
    // More than 90 inked rows is too many for one line at size 30, so the text must have wrapped.
    EXPECT_GT(inkRows, 3 * 30);

    t->ignoreContentAdaptWithSize(true);
    // Adapting again undoes the wrapping: the text is wider than the old area and less than two
    // lines of 30 high.
    EXPECT_GT(t->getContentSize().width, 200.f);
    EXPECT_LT(t->getContentSize().height, 60.f);
}

TEST_F(WidgetDrawing, ButtonDrawsItsPictureThenItsCentredTitle) {
    auto b = ui::Button::create("btn.png");
    EXPECT_EQ(b->getContentSize(), (Size{12.f, 6.f}));
    b->setContentSize({120.f, 60.f});
    b->loadTextureNormal("btn.png");  // a new picture keeps the set size
    EXPECT_EQ(b->getContentSize(), (Size{120.f, 60.f}));
    b->setTitleText("Buy!");
    b->setTitleFontSize(24);
    b->setTitleColor(Color3B{10, 20, 30});
    b->setPosition(300.f, 200.f);
    RenderQueue q;
    q.build(*b);
    ASSERT_EQ(q.commands().size(), 2u);
    // The picture has to come first, or it would cover the title.
    EXPECT_EQ(q.commands()[0].texture, b->getCurrentTexture());
    // The button is centred on its position: 300 - 120 / 2 = 240.
    EXPECT_FLOAT_EQ(q.commands()[0].v[0].x, 240.f);
    const RenderCommand& title = q.commands()[1];
    EXPECT_EQ(title.v[0].r, 10);
    EXPECT_EQ(title.v[0].b, 30);
    // Centred on the button.
    EXPECT_NEAR((title.v[0].x + title.v[3].x) / 2, 300.f, 0.51f);
    // The tolerance lets the middle be half a unit off, as happens when an odd-sized title starts
    // on a whole unit.
    EXPECT_NEAR((title.v[0].y + title.v[3].y) / 2, 200.f, 0.51f);
    EXPECT_GT(title.v[3].x - title.v[0].x, 30.f);

    // An unloadable picture name is reported; an empty one means none.
    EXPECT_FALSE(b->loadTexturePressed("none.png"));
    EXPECT_TRUE(b->loadTextureDisabled(""));
}

TEST_F(WidgetDrawing, ButtonTitleIsCentredInItsAreaAndShrunkToFitIt) {
    auto b = ui::Button::create("btn.png");
    b->setContentSize({120.f, 60.f});
    b->setTitleFontSize(24);
    b->setTitleText("Buy!");
    const Size natural = b->getTitleRenderer()->getContentSize();
    // The right three quarters: a short title keeps its size, centred there.
    b->setTitleArea(Rect{0.25f, 0.f, 0.75f, 1.f});
    // The area is given in fractions of the button: it starts at 0.25 * 120 = 30 and is 0.75 * 120
    // = 90 wide, so its middle is 30 + 45 = 75.
    Rect box = b->getTitleBox();
    EXPECT_FLOAT_EQ(box.size.width, natural.width);
    EXPECT_NEAR(box.getMidX(), 75.f, 0.01f);
    EXPECT_NEAR(box.getMidY(), 30.f, 0.01f);
    // A title longer than its area is drawn smaller, its proportions kept.
    b->setTitleText("A title far longer than the button");
    const Size longer = b->getTitleRenderer()->getContentSize();
    // Without this the shrinking checks would mean nothing, as a title that fits keeps its size.
    ASSERT_GT(longer.width, 90.f);
    box = b->getTitleBox();
    EXPECT_NEAR(box.size.width, 90.f, 0.01f);
    // One factor scales both sides: a title 360 x 28 would become 90 x 7.
    EXPECT_NEAR(box.size.height, longer.height * 90.f / longer.width, 0.01f);
    EXPECT_NEAR(box.getMinX(), 30.f, 0.01f);
    RenderQueue q;
    q.build(*b);
    ASSERT_EQ(q.commands().size(), 2u);
    const RenderCommand& title = q.commands()[1];
    const float left = std::min(title.v[0].x, title.v[3].x);
    const float right = std::max(title.v[0].x, title.v[3].x);
    // Measured from the picture's left edge, so the button's own position does not matter.
    EXPECT_NEAR(left - q.commands()[0].v[0].x, 30.f, 0.01f);
    EXPECT_NEAR(right - left, 90.f, 0.01f);
}

TEST_F(WidgetDrawing, LoadingBarShowsItsPercentOfThePicture) {
    auto bar = ui::LoadingBar::create("bar.png", 0.f);
    bar->setAnchorPoint(Vec2::ZERO);
    RenderQueue q;
    q.build(*bar);
    EXPECT_TRUE(q.commands().empty());
    // Values outside 0 to 100 are clamped: 150 shows as 100 and -3 as 0.
    struct Case {
        float set, shown, width;
    } cases[] = {{25.f, 25.f, 5.f}, {100.f, 100.f, 20.f}, {150.f, 100.f, 20.f}, {-3.f, 0.f, 0.f}};
    for (const auto& c : cases) {
        bar->setPercent(c.set);
        EXPECT_EQ(bar->getPercent(), c.shown);
        // Drops the previous round's commands, so that the first command read is this round's.
        q.clear();
        q.build(*bar);
        // An empty bar may give no command at all, which counts as width 0.
        const float w = q.commands().empty() ? 0.f : q.commands()[0].v[1].x - q.commands()[0].v[0].x;
        EXPECT_FLOAT_EQ(w, c.width) << c.set;
    }
    bar->setPercent(25.f);
    q.clear();
    q.build(*bar);
    // The texture coordinate ends at a quarter too, so the picture is cut off rather than
    // squeezed.
    EXPECT_FLOAT_EQ(q.commands()[0].v[1].u, 0.25f);
}

TEST_F(WidgetDrawing, DrawNodeLinesAreInWorldSpace) {
    auto parent = Node::create();
    parent->setPosition(0.f, 80.f);
    auto line = DrawNode::create();
    line->drawLine({10.f, 10.f}, {200.f, 300.f}, Color4F{1.f, 1.f, 1.f, 1.f});
    parent->addChild(line);
    RenderQueue q;
    q.build(*parent);
    ASSERT_EQ(q.commands().size(), 1u);
    const RenderCommand& c = q.commands()[0];
    EXPECT_EQ(c.type, RenderCommandType::Line);
    // The parent's offset is added to y only: 10 + 80 = 90 here and 300 + 80 = 380 at the other
    // end, while x stays as drawn.
    EXPECT_EQ(c.v[0].y, 90.f);
    EXPECT_EQ(c.v[1].x, 200.f);
    EXPECT_EQ(c.v[1].y, 380.f);
    EXPECT_EQ(c.v[0].a, 255);
}

}  // namespace
