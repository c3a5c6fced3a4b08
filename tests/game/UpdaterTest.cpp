// The counter animation on the engine scheduler.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/IListenerUpdate.h"
#include "core/Updater.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {

// seen lists the current values in call order, while last holds all four arguments of the latest
// call.
class Display final : public IListenerUpdate {
public:
    void updateData(int start, int current, int end, int step) override {
        seen.push_back(current);
        last = {start, current, end, step};
    }
    std::vector<int> seen;
    std::vector<int> last;
};

// Rounds to whole frames of 1/60 s: 0.12 s gives 7.2 + 0.5, cut to 7 frames.
void advance(float seconds) {
    auto& scheduler = engine::Director::getInstance()->getScheduler();
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) scheduler.update(1.0f / 60.0f);
}

}  // namespace

TEST(Updater, CountsUpToNinetyFiveInStepsOfNine) {
    auto display = std::make_shared<Display>();
    Updater updater(display);
    updater.init(0, 95);
    EXPECT_EQ(updater.getStep(), 9);
    advance(0.05f);
    EXPECT_TRUE(display->seen.empty());
    advance(2.0f);
    // Ten steps of nine reach 90; the next would be 99, so the count lands on 95 and the schedule
    // ends.
    EXPECT_EQ(display->seen, (std::vector<int>{9, 18, 27, 36, 45, 54, 63, 72, 81, 90, 95}));
    EXPECT_EQ(display->last, (std::vector<int>{0, 95, 95, 9}));
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler().isScheduled(updater.getKey(), &updater));
}

TEST(Updater, SmallAndFallingRangesLandInOneStep) {
    auto display = std::make_shared<Display>();
    Updater updater(display);
    updater.init(0, 7);
    advance(0.12f);
    EXPECT_EQ(display->seen, (std::vector<int>{7}));
    display->seen.clear();
    updater.init(50, 20);  // step -3 lands on the end at once
    advance(0.5f);
    EXPECT_EQ(display->seen, (std::vector<int>{20}));
}

TEST(Updater, InitRestartsAndDeathCancels) {
    auto display = std::make_shared<Display>();
    auto updater = std::make_unique<Updater>(display);
    updater->init(0, 100);
    advance(0.35f);
    EXPECT_EQ(display->seen, (std::vector<int>{10, 20, 30}));
    // A second init drops the run that stood at 30: the new one counts from 0 in steps of 2, and
    // both runs stay in seen.
    updater->init(0, 20);
    advance(0.25f);
    EXPECT_EQ(display->seen, (std::vector<int>{10, 20, 30, 2, 4}));
    // Key and address are taken before the updater dies; afterwards the address serves only as a
    // lookup value.
    const std::string key = updater->getKey();
    EXPECT_EQ(key.size(), 10u);
    const void* target = updater.get();
    updater.reset();
    EXPECT_FALSE(engine::Director::getInstance()->getScheduler().isScheduled(key, target));
}

TEST(Updater, GoneListenerStopsNothingButHearsNothing) {
    auto display = std::make_shared<Display>();
    Updater updater(display);
    updater.init(0, 30);
    display.reset();
    advance(1.5f);
    // With its listener gone the count does not advance either, though 1.5 s would be enough for a
    // run to 30.
    EXPECT_EQ(updater.getCurrent(), 0);
}
