/*
 * Drives engine::Scheduler with hand-made time steps, so no clock or game loop is involved. Each
 * test registers lambdas under a target pointer and a string key, calls update, then compares
 * counters with the runs expected by that moment. Targets are plain local ints whose addresses
 * serve as identity. The last test posts tasks from other threads instead and lets update run them
 * on its own thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "support/BuildAbilities.h"
#include "engine/scheduler/Scheduler.h"

using engine::Scheduler;

namespace {
constexpr float kFrame = 1.f / 60.f;
void runFrames(Scheduler& s, int frames, float dt = kFrame) {
    for (int i = 0; i < frames; ++i) s.update(dt);
}
}  // namespace

TEST(Scheduler, IntervalFiresOncePerSecondOfSixtiethSteps) {
    Scheduler s;
    int calls = 0;
    int owner = 0;
    s.schedule([&](float) { ++calls; }, &owner, 1.0f, false, "tick");
    // Adding the float 1/60 sixty times need not give exactly 1.0, so this pins the rounding: step
    // 59 is too early and step 60 counts as the full second.
    runFrames(s, 59);
    EXPECT_EQ(calls, 0);
    runFrames(s, 1);
    EXPECT_EQ(calls, 1);
    runFrames(s, 60 * 9);
    EXPECT_EQ(calls, 10);
}

TEST(Scheduler, AtMostOncePerFrameEvenForLongFrames) {
    Scheduler s;
    int calls = 0;
    int owner = 0;
    s.schedule([&](float) { ++calls; }, &owner, 1.0f, false, "tick");
    s.update(5.0f);
    EXPECT_EQ(calls, 1);
    s.update(kFrame);  // no backlog burst after a stall
    EXPECT_EQ(calls, 1);
    // With the frame above this makes 61 frames since the stall, just over one second, so exactly
    // one more call is due.
    runFrames(s, 60);
    EXPECT_EQ(calls, 2);
}

TEST(Scheduler, RepeatCountDelayAndOneShot) {
    Scheduler s;
    int owner = 0;
    std::vector<int> log;
    // Interval 0.5, two repeats, delay 1.0: the runs fall at about 1.0, 1.5 and 2.0 seconds.
    s.schedule([&](float) { log.push_back(1); }, &owner, 0.5f, 2, 1.0f, false, "rep");
    s.scheduleOnce([&](float) { log.push_back(9); }, &owner, 0.25f, "once");
    runFrames(s, 15);  // 0.25 s
    EXPECT_EQ(log, (std::vector<int>{9}));
    runFrames(s, 45);  // 1.0 s: first run after the delay
    EXPECT_EQ(log, (std::vector<int>{9, 1}));
    runFrames(s, 60 * 5);
    EXPECT_EQ(log, (std::vector<int>{9, 1, 1, 1}));  // first run + 2 repeats
    EXPECT_EQ(s.entryCount(), 0u);
}

TEST(Scheduler, UnscheduleByKeyAndTargetAndFromInsideCallback) {
    Scheduler s;
    int a = 0, b = 0;
    int callsA = 0, callsB = 0, self = 0;
    s.schedule([&](float) { ++callsA; }, &a, 0.f, false, "k");
    s.schedule([&](float) { ++callsB; }, &b, 0.f, false, "k");
    s.schedule([&](float) {
        ++self;
        // Removes the entry whose callback is running, so update has to cope with its entries
        // changing under it.
        s.unschedule("self", &a);
    }, &a, 0.f, false, "self");
    s.update(kFrame);
    EXPECT_EQ(self, 1);
    EXPECT_FALSE(s.isScheduled("self", &a));
    s.unschedule("k", &a);
    s.update(kFrame);
    EXPECT_EQ(callsA, 1);
    EXPECT_EQ(callsB, 2);
    s.unscheduleAllForTarget(&b);
    s.update(kFrame);
    EXPECT_EQ(callsB, 2);
    EXPECT_EQ(self, 1);
}

TEST(Scheduler, RescheduleSameKeyFromItsOwnCallbackIsSafe) {
    Scheduler s;
    int owner = 0;
    int first = 0, second = 0;
    s.schedule([&](float) {
        ++first;
        // The replacement waits for the next update: three updates give one run of the first
        // callback and two of the second.
        s.schedule([&](float) { ++second; }, &owner, 0.f, false, "k");
    }, &owner, 0.f, false, "k");
    s.update(kFrame);
    s.update(kFrame);
    s.update(kFrame);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    EXPECT_EQ(s.entryCount(), 1u);
}

TEST(Scheduler, PausedTargetDoesNotRunUntilResumed) {
    Scheduler s;
    int owner = 0;
    int calls = 0;
    s.schedule([&](float) { ++calls; }, &owner, 0.f, false, "k");
    s.pauseTarget(&owner);
    runFrames(s, 5);
    EXPECT_EQ(calls, 0);
    s.resumeTarget(&owner);
    runFrames(s, 5);
    EXPECT_EQ(calls, 5);
}

TEST(Scheduler, MainThreadQueueFromManyThreadsRunsEveryTaskOnceOnUpdate) {
    LUMIVALE_SKIP_WITHOUT_THREADS();
    Scheduler s;
    constexpr int kThreads = 8;
    constexpr int kPerThread = 1000;
    int ran = 0;  // only touched on this thread
    std::atomic<int> posted{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kPerThread; ++i) {
                s.performFunctionInMainThread([&ran] { ++ran; });
                // Counted after the post, so a total of 8000 proves that every task is already
                // queued.
                posted.fetch_add(1);
            }
        });
    while (posted.load() < kThreads * kPerThread) s.update(kFrame);
    for (auto& th : threads) th.join();
    // Tasks queued after the loop's last update are still waiting when it exits; this update runs
    // them.
    s.update(kFrame);
    EXPECT_EQ(ran, kThreads * kPerThread);
}
