#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "support/BuildAbilities.h"
#include "PlatformTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/scheduler/Scheduler.h"

using namespace engine;

namespace {
class DirectorTest : public ::testing::Test {
protected:
    void TearDown() override { Director::destroyInstance(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) Director::getInstance()->step(1.f / 60.f);
    }
};

struct Fit {
    float frameW, frameH;
    float winW;
    float scale;
};
}  // namespace

TEST_F(DirectorTest, FixedHeightMapsTheDesignHeightToTheFrame) {
    const Fit cases[] = {
        {960.f, 640.f, 1152.f, 640.f / 768.f},   // 3:2 window, the default size
        {1536.f, 768.f, 1536.f, 1.f},            // 2:1
        {1024.f, 768.f, 1024.f, 1.f},            // 4:3
        {2960.f, 1536.f, 1480.f, 2.f},           // exactly the design aspect
    };
    Director* d = Director::getInstance();
    for (const Fit& c : cases) {
        d->setFrameSize({c.frameW, c.frameH});
        d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
        EXPECT_FLOAT_EQ(d->getWinSize().height, 768.f);
        EXPECT_FLOAT_EQ(d->getWinSize().width, c.winW) << c.frameW << "x" << c.frameH;
        EXPECT_FLOAT_EQ(d->getScaleY(), c.scale);
        EXPECT_EQ(d->getVisibleOrigin(), Vec2::ZERO);
        // The top-left pixel is the top-left of the design area, y up.
        const Vec2 p = d->convertToGL({0.f, 0.f});
        EXPECT_NEAR(p.y, 768.f, 1e-3);
        EXPECT_NEAR(d->convertToUI(p).y, 0.f, 1e-3);
    }
}

TEST_F(DirectorTest, StepRunsSchedulerThenActionsThenTheSceneChange) {
    Director* d = Director::getInstance();
    auto first = Scene::create();
    auto second = Scene::create();
    d->runWithScene(first);
    int marker = 0;
    d->getScheduler().scheduleOnce([&](float) { d->replaceScene(second); marker = 1; }, &marker, 0.f, "swap");
    // The change is applied at the end of the step that asked for it.
    d->step(1.f / 60.f);
    EXPECT_EQ(marker, 1);
    EXPECT_EQ(d->getRunningScene(), second.get());
    EXPECT_FALSE(first->isRunning());
    EXPECT_TRUE(second->isRunning());
}

TEST_F(DirectorTest, StoppedLoopDoesNotAdvanceTime) {
    Director* d = Director::getInstance();
    int ticks = 0;
    d->getScheduler().schedule([&](float) { ++ticks; }, &ticks, 0.f, false, "t");
    d->stopAnimation();
    frames(10);
    EXPECT_EQ(ticks, 0);
    d->startAnimation();
    frames(10);
    EXPECT_EQ(ticks, 10);
}

TEST_F(DirectorTest, FadeTransitionShowsOldThenNewAndHandsTheNewSceneOver) {
    Director* d = Director::getInstance();
    auto oldScene = Scene::create();
    auto newScene = Scene::create();
    d->runWithScene(oldScene);
    d->replaceScene(TransitionFade::create(0.5f, newScene));
    frames(1);
    auto* transition = dynamic_cast<TransitionFade*>(d->getRunningScene());
    ASSERT_NE(transition, nullptr);
    EXPECT_TRUE(oldScene->isRunning());
    EXPECT_FALSE(newScene->isRunning());

    frames(15);  // past the half-way point: the old scene has gone, the new one is in
    EXPECT_FALSE(oldScene->isRunning());
    EXPECT_TRUE(newScene->isRunning());
    EXPECT_EQ(newScene->getParent(), transition);

    frames(15);
    EXPECT_EQ(d->getRunningScene(), newScene.get());
    EXPECT_EQ(newScene->getParent(), nullptr);
    EXPECT_TRUE(newScene->isRunning());
}

TEST_F(DirectorTest, TheIncomingSceneStartsItsDelayedWorkWhenItEnters) {
    Director* d = Director::getInstance();
    d->runWithScene(Scene::create());
    auto next = Scene::create();
    auto layer = Layer::create();
    next->addChild(layer);
    bool built = false;
    layer->scheduleOnce([&](float) { built = true; }, 0.5f, "content");
    d->replaceScene(TransitionFade::create(1.0f, next));
    frames(1 + 30);  // the new scene enters at the half-way point
    EXPECT_FALSE(built);
    frames(31);
    EXPECT_TRUE(built);
}

// The engine has no size of its own: a director starts with whatever its
// host gave as the starting resolution, and with nothing (zero) when none.
TEST_F(DirectorTest, ANewDirectorTakesItsSizesFromTheHost) {
    const Director::StartingResolution hostDefault = Director::getStartingResolution();
    struct Restore {
        Director::StartingResolution resolution;
        ~Restore() { Director::setStartingResolution(resolution); }
    } restore{hostDefault};
    Director::destroyInstance();
    Director::setStartingResolution({Size{1024.f, 768.f}, Size{512.f, 384.f}, ResolutionPolicy::ShowAll});
    Director* d = Director::getInstance();
    EXPECT_EQ(d->getFrameSize(), (Size{1024.f, 768.f}));
    EXPECT_EQ(d->getWinSize(), (Size{512.f, 384.f}));
    EXPECT_FLOAT_EQ(d->getScaleX(), 2.f);

    Director::destroyInstance();
    Director::setStartingResolution({});
    d = Director::getInstance();
    EXPECT_EQ(d->getFrameSize(), (Size{0.f, 0.f}));
    EXPECT_EQ(d->getWinSize(), (Size{0.f, 0.f}));
    // The size the caller gives is the one it gets.
    d->setFrameSize({1480.f, 768.f});
    d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
    EXPECT_EQ(d->getWinSize(), (Size{1480.f, 768.f}));
}

// A resize is told once, after the design scale follows it; the same size
// again is no change.
TEST_F(DirectorTest, FrameSizeListenersAreToldOfEachChangeWithTheNewScaleInPlace) {
    struct Recorder final : IFrameSizeListener {
        std::vector<Size> seen;
        void onFrameSizeChanged() override { seen.push_back(Director::getInstance()->getWinSize()); }
    };
    Director* d = Director::getInstance();
    d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
    d->setFrameSize({1480.f, 768.f});
    auto recorder = std::make_shared<Recorder>();
    d->addFrameSizeListener(recorder);
    d->setFrameSize({1024.f, 768.f});
    d->setFrameSize({1024.f, 768.f});
    d->setFrameSize({2048.f, 1024.f});
    EXPECT_EQ(recorder->seen, (std::vector<Size>{Size{1024.f, 768.f}, Size{1536.f, 768.f}}));
    d->removeFrameSizeListener(recorder.get());
    d->setFrameSize({960.f, 640.f});
    EXPECT_EQ(recorder->seen.size(), 2u);
}

// A plug-in's thread that reaches the director before the host made it
// would make the main thread's director itself; that stops the process,
// naming the mistake, instead of losing what it posted.
#if GTEST_HAS_DEATH_TEST  // the process stops: a build with processes
TEST(DirectorThreads, AFirstUseOnAnotherThreadStopsTheProcessNamingIt) {
    LUMIVALE_SKIP_WITHOUT_THREADS();
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    ASSERT_FALSE(Director::hasInstance());
    EXPECT_DEATH(std::thread([] { Director::getInstance(); }).join(), "not the main thread");
}
#endif

// From another thread, a post finds the director the host made; without
// one (before the launch or after the exit) it is dropped and says so.
TEST(DirectorThreads, APostFromAnotherThreadReachesTheMainQueueOrIsDroppedLoudly) {
    LUMIVALE_SKIP_WITHOUT_THREADS();
    ASSERT_FALSE(Director::hasInstance());
    int ran = 0;
    bool posted = true;
    {
        platform_test::LogCapture log;
        std::thread([&] { posted = Director::postToMainThread([&] { ++ran; }); }).join();
        EXPECT_FALSE(posted);
        EXPECT_NE(log.find(LogLevel::Error, {"postToMainThread", "dropped"}), nullptr);
    }
    EXPECT_FALSE(Director::hasInstance()) << "a post from a worker makes no director";

    Director::getInstance();
    std::thread([&] { posted = Director::postToMainThread([&] { ++ran; }); }).join();
    EXPECT_TRUE(posted);
    EXPECT_EQ(ran, 0) << "runs on the main thread, at its next step";
    Director::getInstance()->step(1.f / 60.f);
    EXPECT_EQ(ran, 1);
    Director::destroyInstance();
}
