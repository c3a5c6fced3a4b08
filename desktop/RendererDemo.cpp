/*
 * Shows an endless run of scenes made of engine primitives, with the sprite pictures computed in
 * memory. Launching sets the design resolution and runs variant 0; each scene carries a one-shot
 * timer that builds the next variant and fades to it. Whether the variant is even or odd picks the
 * background and title, and the rest is built the same way each time.
 */
#include "RendererDemo.h"

#include <cmath>
#include <memory>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/scene/Transition.h"
#include "engine/ui/ScrollView.h"

using namespace engine;

namespace {

constexpr float kDesignWidth = 1480.f;
constexpr float kDesignHeight = 768.f;
constexpr float kSceneSeconds = 4.f;
constexpr float kFadeSeconds = 1.f;

// A soft-edged disc with a highlight, drawn into pixels here so the demo
// needs no resource files.
std::shared_ptr<Texture2D> makeBall(int size) {
    std::vector<uint8_t> px(static_cast<size_t>(size * size * 4));
    const float r = size * 0.5f;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distances are measured from pixel centres, hence the half: in a 96-pixel ball r is
            // 48, column 0 lies at -47.5 and column 95 at 47.5, which keeps the disc symmetric.
            const float dx = x + 0.5f - r, dy = y + 0.5f - r;
            const float d = std::sqrt(dx * dx + dy * dy);
            const float hx = dx + r * 0.35f, hy = dy + r * 0.35f;
            // shine is 1 at a point offset by 0.35 r towards lower x and y, and falls to 0 at a
            // distance of r from there. The colour runs from 230, 120, 40 without shine to white
            // at full shine.
            const float shine = std::max(0.f, 1.f - std::sqrt(hx * hx + hy * hy) / r);
            uint8_t* p = &px[static_cast<size_t>((y * size + x) * 4)];
            p[0] = static_cast<uint8_t>(std::min(255.f, 230.f + 25.f * shine));
            p[1] = static_cast<uint8_t>(std::min(255.f, 120.f + 135.f * shine));
            p[2] = static_cast<uint8_t>(std::min(255.f, 40.f + 215.f * shine));
            // Alpha falls from opaque to clear over the last pixel of the radius: with r 48, a
            // distance of 47 gives 255, 47.5 gives 127 and 48 gives 0. The clamp must come before
            // the cast, as values further in or out do not fit a byte.
            p[3] = static_cast<uint8_t>(std::clamp((r - d) * 255.f, 0.f, 255.f));
        }
    return std::make_shared<Texture2D>(size, size, std::move(px), "demo:ball");
}

// Declared early because it and scheduleNext refer to each other.
std::shared_ptr<Scene> makeScene(int variant);

void scheduleNext(Scene& scene, int variant) {
    scene.scheduleOnce(
        [variant](float) {
            // The next scene is built when the timer fires, not when it is set; building it at
            // once would recurse through makeScene without end.
            Director::getInstance()->replaceScene(TransitionFade::create(kFadeSeconds, makeScene(variant + 1)));
        },
        kSceneSeconds, "demo.next");
}

std::shared_ptr<Scene> makeScene(int variant) {
    auto scene = Scene::create();
    const Size win = Director::getInstance()->getWinSize();
    // Centre the design area on screens wider or narrower than it.
    auto root = Node::create();
    // A window 1664 units wide shifts the root by 92, and one 1024 wide by -228, cutting both
    // sides equally. Children of root can therefore use plain design coordinates.
    root->setPosition((win.width - kDesignWidth) * 0.5f, 0.f);
    scene->addChild(root);

    const bool warm = variant % 2 == 0;
    root->addChild(LayerColor::create(warm ? Color4B{34, 40, 64, 255} : Color4B{20, 56, 44, 255}, kDesignWidth,
                                      kDesignHeight));
    for (int i = 0; i < 6; ++i) {
        // Over the six bands red climbs from 60 to 210, blue drops from 200 to 75 and alpha climbs
        // from 70 to 170. The factors suit this count: an eighth band would take red to 270,
        // beyond a byte.
        auto band = LayerColor::create(Color4B{static_cast<uint8_t>(60 + i * 30), 90, static_cast<uint8_t>(200 - i * 25),
                                               static_cast<uint8_t>(70 + i * 20)},
                                       kDesignWidth / 6.f, 120.f);
        band->setPosition(i * kDesignWidth / 6.f, 0.f);
        root->addChild(band);
    }

    auto lines = DrawNode::create(3.f);
    for (int i = 0; i <= 10; ++i)
        lines->drawLine(Vec2{100.f + i * 128.f, 160.f}, Vec2{740.f, 700.f}, Color4F{1.f, 1.f, 1.f, 0.25f});
    root->addChild(lines);

    auto title = Label::createWithSystemFont(warm ? "Lumivale renderer demo" : "Lumivale renderer demo: fade", "Sans",
                                             40.f);
    title->setPosition(kDesignWidth * 0.5f, kDesignHeight - 60.f);
    root->addChild(title);

    // A clipped scroll view that drifts, showing coloured tiles cut at its edges.
    auto view = ui::ScrollView::create();
    view->setContentSize(Size{300.f, 300.f});
    view->setPosition(960.f, 220.f);
    view->setDirection(ui::ScrollView::Direction::VERTICAL);
    // Nine tiles at a pitch of 100 fill the 900 units, of which 300 show at a time, leaving 600 to
    // scroll through.
    view->setInnerContainerSize(Size{300.f, 900.f});
    view->setClippingEnabled(true);
    for (int i = 0; i < 9; ++i) {
        auto tile = LayerColor::create(Color4B{static_cast<uint8_t>(80 + i * 20), static_cast<uint8_t>(200 - i * 15),
                                               static_cast<uint8_t>(120 + (i % 3) * 40), 255},
                                       260.f, 90.f);
        tile->setPosition(20.f, 5.f + i * 100.f);
        view->addChild(tile);
    }
    // The callback is scheduled on the view itself, so it captures a plain pointer; a shared one
    // would make the view keep itself alive.
    ui::ScrollView* raw = view.get();
    view->schedule([raw](float) {
        static float t = 0.f;
        t += 1.f / 60.f;
        // The sine swings the position between 0 and 100 percent, starting near the middle. t is
        // static, so the view of a following scene goes on from the phase reached.
        raw->jumpToPercentVertical(50.f + 50.f * std::sin(t));
    }, 0.f, "demo.scroll");
    root->addChild(view);

    auto ball = Sprite::createWithTexture(makeBall(96));
    ball->setPosition(200.f, 400.f);
    // The two moves cancel out, so the ball returns to x 200 every four seconds and the loop does
    // not drift. The rotation is a separate action and runs alongside.
    ball->runAction(Repeat::forever(Sequence::create({MoveBy::create(2.f, Vec2{800.f, 0.f}),
                                                      MoveBy::create(2.f, Vec2{-800.f, 0.f})})));
    ball->runAction(Repeat::forever(RotateBy::create(1.f, 180.f)));
    root->addChild(ball);

    auto ghost = Sprite::createWithTexture(makeBall(64));
    ghost->setPosition(700.f, 250.f);
    ghost->setColor(Color3B{120, 200, 255});
    ghost->runAction(Repeat::forever(Sequence::create({FadeTo::create(1.f, 60), FadeTo::create(1.f, 255)})));
    root->addChild(ghost);

    scheduleNext(*scene, variant);
    return scene;
}

}  // namespace

bool RendererDemo::applicationDidFinishLaunching() {
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(kDesignWidth, kDesignHeight, ResolutionPolicy::FixedHeight);
    d->setAnimationInterval(1.0 / 60.0);
    d->runWithScene(makeScene(0));
    return true;
}

void RendererDemo::applicationDidEnterBackground() { Director::getInstance()->stopAnimation(); }

void RendererDemo::applicationWillEnterForeground() { Director::getInstance()->startAnimation(); }
