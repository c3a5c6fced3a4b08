// The desktop host: headless runs with a screenshot, the application's life
// cycle from window and application events.

#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/actions/Action.h"
#include "engine/director/ApplicationDelegate.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/HostWindow.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

using namespace engine;
using gl_test::near;

namespace {

// Runs a blue scene with a white square that moves from x = 100 to x = 700
// over one second.
class MovingSquareApp : public ApplicationDelegate {
public:
    // When false, launching fails before a scene is built, which lets a test follow the host's
    // path for a failed start.
    bool launches = true;
    int backgrounds = 0, foregrounds = 0;
    bool applicationDidFinishLaunching() override {
        if (!launches) return false;
        auto scene = Scene::create();
        scene->addChild(LayerColor::create(Color4B{0, 0, 255, 255}, 1480.f, 768.f));
        auto square = Sprite::createWithTexture(gl_test::solidTexture(4, 4, Color4B::WHITE));
        square->setScale(20.f);
        square->setPosition(100.f, 384.f);
        // Covers 600 units in one second, so the square is at x = 400 after 30 frames of 1/60 s
        // and stays at 700 from frame 60 on.
        square->runAction(MoveTo::create(1.f, Vec2{700.f, 384.f}));
        scene->addChild(square);
        Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {
        ++backgrounds;
        // The host's frame() counts no further frames after this, until startAnimation() is called
        // on the way back.
        Director::getInstance()->stopAnimation();
    }
    void applicationWillEnterForeground() override {
        ++foregrounds;
        Director::getInstance()->startAnimation();
    }
};

class SdlHostTest : public gl_test::OffscreenTest {
protected:
    static SDL_Event windowEvent(Uint8 what) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        return e;
    }
    static SDL_Event appEvent(Uint32 type) {
        SDL_Event e{};
        e.type = type;
        return e;
    }
    MovingSquareApp app;
};

TEST_F(SdlHostTest, HeadlessRunStepsFixedFramesAndSavesTheLastOneAsPng) {
    // The process id keeps test processes that run at the same time from sharing a file. A
    // leftover with this name is removed first, so the image loaded below must come from this run.
    const std::string path =
        (std::filesystem::temp_directory_path() / ("lumivale_shot_" + std::to_string(::getpid()) + ".png")).string();
    std::filesystem::remove(path);
    host_->setScreenshotPath(path);
    EXPECT_EQ(host_->run(app, 90), 0);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 90u);
    // 90 frames of 1/60 s make 1.5 s of engine time, however long the run really takes. The move
    // lasts 1 s, so the last frame shows the square at rest.
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 1.5, 1e-3);

    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // RGBA32 puts the bytes in the order red, green, blue, alpha on any machine, which the byte
    // indexing in at() needs whatever format the PNG was loaded in.
    SDL_Surface* shot = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->w, 740);
    EXPECT_EQ(shot->h, 384);
    // For example (701, 385) gives column 350 and row 191, and (701, 700) gives row 34, near the
    // top. There is no bounds check: dy = 0 would give row 384, one past the last.
    auto at = [&](float dx, float dy) {
        // Design point to image pixel (one pixel = two design units, rows top-down).
        const int x = static_cast<int>(dx / 2.f), y = static_cast<int>((768.f - dy) / 2.f);
        const uint8_t* p = static_cast<const uint8_t*>(shot->pixels) + y * shot->pitch + x * 4;
        return Color4B{p[0], p[1], p[2], p[3]};
    };
    // The square arrived; where it started is background again. The image
    // is upright: the square is in the middle row, the top is blue.
    EXPECT_TRUE(near(at(701.f, 385.f), Color4B::WHITE));
    EXPECT_TRUE(near(at(101.f, 385.f), Color4B{0, 0, 255, 255}));
    EXPECT_TRUE(near(at(701.f, 700.f), Color4B{0, 0, 255, 255}));
    SDL_FreeSurface(shot);
    std::filesystem::remove(path);
}

TEST_F(SdlHostTest, FailedLaunchExitsWithOneAndRunsNoFrame) {
    app.launches = false;
    EXPECT_EQ(host_->run(app, 10), 1);
    EXPECT_EQ(Director::getInstance()->getTotalFrames(), 0u);
}

TEST_F(SdlHostTest, MinimisingAndBackgroundingReachTheDelegateOncePerChange) {
    // run() is not used here, so the test launches the application itself and then hands events to
    // the host directly.
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    struct Case {
        SDL_Event event;
        int backgrounds, foregrounds;
    };
    // The counts are running totals, not changes per event: the counters are not reset between
    // rows, so the order of the rows matters. The fifth row, for instance, raises backgrounds from
    // 1 to 2 because the third had brought the application back.
    const Case cases[] = {
        {windowEvent(SDL_WINDOWEVENT_MINIMIZED), 1, 0},
        {appEvent(SDL_APP_DIDENTERBACKGROUND), 1, 0},  // already there
        {windowEvent(SDL_WINDOWEVENT_RESTORED), 1, 1},
        {windowEvent(SDL_WINDOWEVENT_SHOWN), 1, 1},  // already in front
        {appEvent(SDL_APP_WILLENTERBACKGROUND), 2, 1},
        {appEvent(SDL_APP_DIDENTERFOREGROUND), 2, 2},
        {windowEvent(SDL_WINDOWEVENT_FOCUS_LOST), 2, 2},  // losing focus is not the background
    };
    host_->setDelegateForEvents(&app);
    for (const auto& c : cases) {
        host_->handleEvent(c.event);
        EXPECT_EQ(app.backgrounds, c.backgrounds);
        EXPECT_EQ(app.foregrounds, c.foregrounds);
    }
}

TEST_F(SdlHostTest, BackgroundStopsFramesAndCancelsTouches) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    host_->setDelegateForEvents(&app);
    Director* d = Director::getInstance();
    // Leaves a touch open, so that there is something to cancel when the window is minimised.
    d->getEventDispatcher().dispatchTouch(TouchPhase::Began, 0, Vec2{10.f, 10.f});
    ASSERT_EQ(d->getEventDispatcher().activeTouchCount(), 1u);

    host_->handleEvent(windowEvent(SDL_WINDOWEVENT_MINIMIZED));
    EXPECT_EQ(d->getEventDispatcher().activeTouchCount(), 0u);
    // Taken after the event, so the comparisons below cover just the two frame() calls.
    const uint64_t frames = d->getTotalFrames();
    host_->frame(1.f / 60.f, false);
    EXPECT_EQ(d->getTotalFrames(), frames) << "the delegate stopped the loop";
    host_->handleEvent(windowEvent(SDL_WINDOWEVENT_RESTORED));
    host_->frame(1.f / 60.f, false);
    EXPECT_EQ(d->getTotalFrames(), frames + 1);
}

TEST_F(SdlHostTest, QuitEventEndsTheRun) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // Queued before the run starts, so the loop finds it early. If it were ignored, the run would
    // reach all 100 frames and the last check would fail.
    SDL_PushEvent(&quit);
    EXPECT_EQ(host_->run(app, 100), 0);
    EXPECT_LT(Director::getInstance()->getTotalFrames(), 100u);
}

}  // namespace

namespace {

TEST_F(SdlHostTest, ResizingTheWindowGivesTheDirectorTheNewDrawableSize) {
    SDL_SetWindowSize(host_->window(), 1000, 500);
    // Resizing only changes the SDL window; the Director hears of it when the host handles the
    // pending events.
    host_->pumpEvents();
    int w = 0, h = 0;
    host_->drawableSize(w, h);
    // The figures below are worked out from 1000 x 500, so the test stops here if the window did
    // not get that size.
    ASSERT_EQ(w, 1000);
    ASSERT_EQ(h, 500);
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getFrameSize(), (Size{1000.f, 500.f}));
    // Fixed height: 768 design units tall, as wide as the aspect gives.
    EXPECT_EQ(d->getWinSize().height, 768.f);
    // 768 * 1000 / 500 = 1536.
    EXPECT_EQ(d->getWinSize().width, 1536.f);
}

}  // namespace

// A headless session draws only the frames it takes pictures of; the GPU
// textures of a scene it leaves must still go, step by step, not wait for
// the next drawn frame (hundreds of games piled them up by gigabytes).
TEST_F(SdlHostTest, StepsThatDrawNothingStillDeleteReleasedTextures) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    host_->frame(1.f / 60.f, false);  // drawn once: the square's texture is on the GPU
    const size_t uploaded = host_->renderer().gpuTextureCount();
    ASSERT_GT(uploaded, 0u);
    Director::getInstance()->replaceScene(Scene::create());  // the square's scene goes
    host_->stepWithoutDrawing(1.f / 60.f);
    host_->stepWithoutDrawing(1.f / 60.f);
    EXPECT_LT(host_->renderer().gpuTextureCount(), uploaded);
    EXPECT_EQ(host_->renderer().dyingTextureCount(), 0u) << "released textures wait for a drawn frame";
}

namespace {
class FocusJournal final : public IHostWindowListener {
public:
    void onFocusChanged(bool focused) override { events.push_back(focused); }
    void onFullscreenChanged(bool) override {}
    std::vector<bool> events;
};
}  // namespace

TEST_F(SdlHostTest, AnOpenHostIsThePlatformsWindowAndReportsItsFocusUnlessToldNotTo) {
    EXPECT_FALSE(HostWindow::get().canBeFullscreen()) << "an offscreen surface cannot fill a screen";
    EXPECT_FALSE(HostWindow::get().setFullscreen(true));
    EXPECT_FALSE(host_->isFullscreen());
    auto journal = std::make_shared<FocusJournal>();
    HostWindow::addListener(journal);
    host_->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    host_->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_EQ(journal->events, (std::vector<bool>{false, true}));
    // A scripted session keeps the window's focus out of the game.
    host_->setReportsFocus(false);
    host_->handleEvent(windowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(journal->events.size(), 2u);
    EXPECT_TRUE(HostWindow::hasFocus());
}
