// Offscreen screenshots of small scenes: each test builds a few nodes, draws
// one frame through the GL ES 2 renderer and checks pixels it can predict.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"
#include "headless/HeadlessBackends.h"

using namespace engine;
using gl_test::near;

namespace {

const Color4B kBackground{10, 20, 30, 255};

class RendererScreenshot : public gl_test::OffscreenTest {
protected:
    std::shared_ptr<Scene> sceneWithBackground() {
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(kBackground, 1480.f, 768.f));
        return scene;
    }
    void show(std::shared_ptr<Scene> scene) {
        Director::getInstance()->runWithScene(std::move(scene));
        host_->renderFrame();
    }
    // "HW" in 80-unit yellow in the middle of the frame, drawn.
    std::shared_ptr<Label> showYellowLabel() {
        headless::installBackends();
        auto scene = sceneWithBackground();
        auto label = Label::createWithSystemFont("HW", "DejaVu Sans", 80.f);
        label->setTextColor(Color4B{255, 255, 0, 255});
        label->setPosition(740.f, 384.f);
        scene->addChild(label);
        show(scene);
        return label;
    }
};

TEST_F(RendererScreenshot, SpritesColourLayersOpacityColourAndLines) {
    auto scene = sceneWithBackground();

    auto halfRed = LayerColor::create(Color4B{255, 0, 0, 128}, 400.f, 200.f);
    scene->addChild(halfRed);

    // 2 x 2 texels, rows top-down: red green / blue white, blown up to 200 x 200.
    auto quadrants = Sprite::createWithTexture(gl_test::texture(
        2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}}, "quadrants"));
    quadrants->setScale(100.f);
    // Off by one unit so that frame pixel centres (odd design units) meet
    // texel centres and linear filtering leaves the colours pure.
    quadrants->setPosition(601.f, 401.f);
    scene->addChild(quadrants);

    // Opacity and colour cascade from the parent into the vertex colours.
    auto parent = Node::create();
    parent->setCascadeColorEnabled(true);
    parent->setOpacity(128);
    parent->setColor(Color3B{0, 255, 255});
    auto white = Sprite::createWithTexture(gl_test::solidTexture(4, 4, Color4B::WHITE));
    white->setScale(25.f);
    white->setPosition(900.f, 400.f);
    parent->addChild(white);
    scene->addChild(parent);

    auto lines = DrawNode::create(6.f);
    lines->drawLine(Vec2{100.f, 720.f}, Vec2{500.f, 720.f}, Color4F{1.f, 1.f, 0.f, 1.f});
    scene->addChild(lines);

    show(scene);

    EXPECT_TRUE(near(designPixel(1300.f, 600.f), kBackground));
    // 50 % red over the background.
    EXPECT_TRUE(near(designPixel(200.f, 100.f), Color4B{133, 10, 15, 255}));
    // The texture's top row is at the top of the sprite.
    EXPECT_TRUE(near(designPixel(551.f, 451.f), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(near(designPixel(651.f, 451.f), Color4B{0, 255, 0, 255}));
    EXPECT_TRUE(near(designPixel(551.f, 351.f), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(651.f, 351.f), Color4B{255, 255, 255, 255}));
    // Outside the sprite's 200 x 200 box.
    EXPECT_TRUE(near(designPixel(720.f, 400.f), kBackground));
    // White tinted cyan at half opacity over the background.
    EXPECT_TRUE(near(designPixel(900.f, 400.f), Color4B{5, 138, 143, 255}));
    // The 6-unit line, and just beside it.
    EXPECT_TRUE(near(designPixel(300.f, 720.f), Color4B{255, 255, 0, 255}));
    EXPECT_TRUE(near(designPixel(300.f, 730.f), kBackground));
    EXPECT_TRUE(near(designPixel(520.f, 720.f), kBackground));

    // Colour layers and lines share the white texture: one batch (the line,
    // drawn last, joins it: neither sprite between them touches it); the
    // two small sprites share a sheet, white or tinted: one more.
    EXPECT_EQ(renderer().lastFrameStats().quads, 5u);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 2u);
}

TEST_F(RendererScreenshot, AQuadJoinsAnEarlierBatchOnlyPastWhatItDoesNotTouch) {
    // Red layer, a blue sprite over part of it, then two more red layers:
    // one over the sprite (drawn after it, it must stay on top), one apart
    // from it (it may join the first batch).
    auto scene = sceneWithBackground();
    scene->addChild(LayerColor::create(Color4B{255, 0, 0, 255}, 300.f, 300.f));
    auto blue = Sprite::createWithTexture(gl_test::solidTexture(4, 4, Color4B{0, 0, 255, 255}));
    blue->setScale(50.f);
    blue->setPosition(301.f, 301.f);  // design 201..401
    scene->addChild(blue);
    auto over = LayerColor::create(Color4B{255, 0, 0, 255}, 60.f, 60.f);
    over->setPosition(341.f, 341.f);
    scene->addChild(over);
    auto apart = LayerColor::create(Color4B{255, 0, 0, 255}, 60.f, 60.f);
    apart->setPosition(1000.f, 600.f);
    scene->addChild(apart);
    show(scene);
    EXPECT_TRUE(near(designPixel(371.f, 371.f), Color4B{255, 0, 0, 255})) << "the layer over the sprite";
    EXPECT_TRUE(near(designPixel(101.f, 101.f), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(near(designPixel(391.f, 251.f), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(near(designPixel(1031.f, 631.f), Color4B{255, 0, 0, 255}));
    // The background, the first layer and the one apart; the sprite; the
    // layer over it.
    EXPECT_EQ(renderer().lastFrameStats().quads, 5u);
    EXPECT_EQ(renderer().lastFrameStats().drawCalls, 3u);
}

TEST_F(RendererScreenshot, LabelDrawsItsGlyphsInItsTextColourInsideItsBox) {
    const auto label = showYellowLabel();

    const Rect box = label->getBoundingBox();
    ASSERT_GT(box.size.width, 40.f);
    ASSERT_GT(box.size.height, 40.f);
    const std::vector<uint8_t> px = renderer().readPixels();
    int yellowInside = 0, changedOutside = 0, blueish = 0;
    for (int y = 0; y < 384; ++y)
        for (int x = 0; x < 740; ++x) {
            const uint8_t* p = &px[static_cast<size_t>((y * 740 + x) * 4)];
            const Vec2 design{x * 2.f + 1.f, 768.f - (y * 2.f + 1.f)};
            const bool isBackground = p[0] == kBackground.r && p[1] == kBackground.g && p[2] == kBackground.b;
            if (box.containsPoint(design)) {
                if (p[0] > 200 && p[1] > 200 && p[2] < 80) ++yellowInside;
                if (p[2] > 40) ++blueish;
            } else if (!isBackground) {
                ++changedOutside;
            }
        }
    // Two glyphs of 80 units cover hundreds of frame pixels.
    EXPECT_GT(yellowInside, 200);
    EXPECT_EQ(changedOutside, 0);
    EXPECT_EQ(blueish, 0) << "glyphs must be tinted by the text colour, not drawn white";
}

// A label's pixels leave memory once the GPU holds them; after the GPU's
// copies are dropped (memory was short) the text is drawn again, the same.
TEST_F(RendererScreenshot, ALabelsTextComesBackTheSameAfterTheGpuDroppedItsPixels) {
    const auto label = showYellowLabel();
    const std::vector<uint8_t> first = renderer().readPixels();
    const Texture2D* texture = label->getTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_FALSE(texture->hasPixels()) << "the GPU has the text: its copy in memory goes";

    renderer().releaseAllTextures();
    host_->renderFrame();
    EXPECT_EQ(renderer().readPixels(), first);
    // Asked for, the pixels are the text again (not a blank of its size).
    const std::vector<uint8_t>& again = texture->getPixels();
    ASSERT_EQ(again.size(), static_cast<size_t>(texture->getPixelsWide() * texture->getPixelsHigh() * 4));
    EXPECT_TRUE(std::any_of(again.begin(), again.end(), [](uint8_t v) { return v != 0; }));

    // New text replaces the source: what comes back is the new text.
    label->setString("OK");
    host_->renderFrame();
    const std::vector<uint8_t> second = renderer().readPixels();
    EXPECT_NE(second, first);
    renderer().releaseAllTextures();
    host_->renderFrame();
    EXPECT_EQ(renderer().readPixels(), second);
}

TEST_F(RendererScreenshot, ClippingScrollViewHidesContentOutsideItsRectangle) {
    auto scene = sceneWithBackground();
    auto view = ui::ScrollView::create();
    view->setContentSize(Size{200.f, 200.f});
    view->setPosition(1100.f, 100.f);
    view->setInnerContainerSize(Size{200.f, 600.f});
    view->setClippingEnabled(true);
    // Wider and taller than the view on every side.
    auto content = LayerColor::create(Color4B{0, 200, 0, 255}, 400.f, 600.f);
    content->setPosition(-100.f, 0.f);
    view->addChild(content);
    scene->addChild(view);

    // Drawn after the clip ends: must not be clipped.
    auto after = LayerColor::create(Color4B{200, 0, 200, 255}, 100.f, 100.f);
    after->setPosition(1360.f, 100.f);
    scene->addChild(after);
    show(scene);

    const Color4B green{0, 200, 0, 255};
    EXPECT_TRUE(near(designPixel(1106.f, 106.f), green));
    EXPECT_TRUE(near(designPixel(1294.f, 294.f), green));
    EXPECT_TRUE(near(designPixel(1200.f, 200.f), green));
    EXPECT_TRUE(near(designPixel(1094.f, 200.f), kBackground));
    EXPECT_TRUE(near(designPixel(1306.f, 200.f), kBackground));
    EXPECT_TRUE(near(designPixel(1200.f, 94.f), kBackground));
    EXPECT_TRUE(near(designPixel(1200.f, 306.f), kBackground));
    EXPECT_TRUE(near(designPixel(1410.f, 150.f), Color4B{200, 0, 200, 255}));
}

TEST_F(RendererScreenshot, NestedClipsIntersect) {
    auto scene = sceneWithBackground();
    // Two overlapping clipping scroll views, one inside the other: only their
    // common part shows the content.
    auto outer = ui::ScrollView::create();
    outer->setContentSize(Size{300.f, 300.f});
    outer->setPosition(100.f, 100.f);
    outer->setClippingEnabled(true);
    auto inner = ui::ScrollView::create();
    inner->setContentSize(Size{300.f, 300.f});
    inner->setPosition(150.f, 150.f);  // inside outer's container
    inner->setClippingEnabled(true);
    inner->addChild(LayerColor::create(Color4B{255, 255, 255, 255}, 300.f, 300.f));
    outer->addChild(inner);
    scene->addChild(outer);
    show(scene);

    // Outer covers 100..400; inner 250..550 (before clipping): common 250..400.
    EXPECT_TRUE(near(designPixel(300.f, 300.f), Color4B::WHITE));
    EXPECT_TRUE(near(designPixel(450.f, 300.f), kBackground));
    EXPECT_TRUE(near(designPixel(300.f, 450.f), kBackground));
    EXPECT_TRUE(near(designPixel(200.f, 200.f), kBackground));
}

class ShaderScreenshot : public RendererScreenshot {
protected:
    void SetUp() override {
        RendererScreenshot::SetUp();
        FileUtils::getInstance().addSearchPath(std::string(LUMIVALE_FIXTURES) + "/renderer");
    }
    Sprite::Ptr spriteWithProgram(const std::string& fragment, const Vec2& at) {
        auto program = ShaderProgram::createWithFilenames("shaders/sprite.vsh", "shaders/" + fragment);
        EXPECT_NE(program, nullptr);
        auto sprite = Sprite::createWithTexture(gl_test::solidTexture(4, 4, Color4B::WHITE));
        sprite->setScale(25.f);
        sprite->setPosition(at);
        auto state = std::make_shared<ShaderState>(program);
        sprite->setShaderState(state);
        return sprite;
    }
};

TEST_F(ShaderScreenshot, ProgramsFromFilesDrawWithFloatVectorAndTextureUniforms) {
    auto scene = sceneWithBackground();
    auto mixA = spriteWithProgram("mix.fsh", Vec2{200.f, 400.f});
    mixA->getShaderState()->setUniformFloat("u_amount", 0.25f);
    // Same program, another value: the state is per sprite.
    auto mixB = spriteWithProgram("mix.fsh", Vec2{400.f, 400.f});
    mixB->getShaderState()->setUniformFloat("u_amount", 1.0f);
    auto tinted = spriteWithProgram("tint_mask.fsh", Vec2{600.f, 400.f});
    tinted->getShaderState()->setUniformVec3("u_tint", 1.f, 0.5f, 0.25f);
    tinted->getShaderState()->setUniformTexture("u_mask", gl_test::solidTexture(2, 2, Color4B{200, 200, 200, 255}));
    auto plain = Sprite::createWithTexture(gl_test::solidTexture(4, 4, Color4B{30, 60, 90, 255}));
    plain->setScale(25.f);
    plain->setPosition(800.f, 400.f);
    for (auto& s : {mixA, mixB, tinted, plain}) scene->addChild(s);
    show(scene);

    EXPECT_TRUE(near(designPixel(200.f, 400.f), Color4B{64, 191, 0, 255}));
    EXPECT_TRUE(near(designPixel(400.f, 400.f), Color4B{255, 0, 0, 255}));
    EXPECT_TRUE(near(designPixel(600.f, 400.f), Color4B{200, 100, 50, 255}));
    // The standard program after the custom ones.
    EXPECT_TRUE(near(designPixel(800.f, 400.f), Color4B{30, 60, 90, 255}));
    EXPECT_FALSE(mixA->getShaderProgram()->isBroken());
}

// A small picture lives in a sheet; a shader's extra texture is the picture
// alone, copied out of its sheet the right way up.
TEST_F(ShaderScreenshot, AShadersExtraTextureIsThePictureAloneTheRightWayUp) {
    auto scene = sceneWithBackground();
    auto quadrants = gl_test::texture(2, 2, {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 255, 255}},
                                      "quadrants");
    auto plain = Sprite::createWithTexture(quadrants);  // in the sheet first
    plain->setScale(50.f);
    plain->setPosition(201.f, 401.f);
    auto masked = spriteWithProgram("tint_mask.fsh", Vec2{601.f, 401.f});
    masked->getShaderState()->setUniformVec3("u_tint", 1.f, 1.f, 1.f);
    masked->getShaderState()->setUniformTexture("u_mask", quadrants);
    for (auto& s : {plain, masked}) scene->addChild(s);
    show(scene);

    for (float x : {201.f, 601.f}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(near(designPixel(x - 40.f, 441.f), Color4B{255, 0, 0, 255}));
        EXPECT_TRUE(near(designPixel(x + 40.f, 441.f), Color4B{0, 255, 0, 255}));
        EXPECT_TRUE(near(designPixel(x - 40.f, 361.f), Color4B{0, 0, 255, 255}));
        EXPECT_TRUE(near(designPixel(x + 40.f, 361.f), Color4B{255, 255, 255, 255}));
    }
    EXPECT_EQ(renderer().sheetCount(), 1u);
}

TEST_F(ShaderScreenshot, ProgramThatFailsToCompileIsLoggedAndFallsBackToStandard) {
    std::vector<std::string> errors;
    Log::setSink([&](LogLevel level, const std::string& line) {
        if (level == LogLevel::Error) errors.push_back(line);
    });
    auto scene = sceneWithBackground();
    auto sprite = spriteWithProgram("broken.fsh", Vec2{400.f, 400.f});
    sprite->setTexture(gl_test::solidTexture(4, 4, Color4B{40, 200, 120, 255}));
    sprite->setScale(25.f);
    scene->addChild(sprite);
    show(scene);
    host_->renderFrame();  // a second frame must not try (and log) again
    Log::setSink(nullptr);

    EXPECT_TRUE(near(designPixel(400.f, 400.f), Color4B{40, 200, 120, 255}));
    ASSERT_TRUE(sprite->getShaderProgram()->isBroken());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("shaders/broken.fsh"), std::string::npos) << errors[0];
    // The driver's own message comes along (Mesa says "error").
    EXPECT_NE(errors[0].find("error"), std::string::npos) << errors[0];
    EXPECT_NE(sprite->getShaderProgram()->getBuildLog().find("fragment shader 'shaders/broken.fsh'"),
              std::string::npos)
        << sprite->getShaderProgram()->getBuildLog();
}

}  // namespace
