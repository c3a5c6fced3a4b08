// Energy regeneration (running and away) and the global tick walk.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "core/GlobalTimer.h"
#include "core/ITimer.h"
#include "services/ListenerTimer.h"
#include "core/Constants.h"
#include "services/ControllerUser.h"
#include "services/IUserService.h"

using namespace services_test;

namespace {

class EnergyTimer : public ::testing::Test {
protected:
    void SetUp() override {
        store = installMemoryStore();
        clock = installManualClock(1'700'000'000);
        registerEconomy();
        user = ServiceLocator::Instance()->getUserService();
    }
    void storeEnergy(int value) { EXPECT_TRUE(store->setIntegerForKey(Constants::getKeyEnergy(), value)); }
    void storeStamp(int64_t value) {
        EXPECT_TRUE(store->setIntegerForKey(Constants::getKeyForTimerEnergy(), static_cast<int>(value)));
    }
    std::shared_ptr<engine::MemorySettingsStore> store;
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<IUserService> user;
};

class CountingTimer final : public ITimer {
public:
    explicit CountingTimer(std::vector<std::string>* journal, std::string name)
        : journal_(journal), name_(std::move(name)) {}
    void onTick(float count) override {
        journal_->push_back(name_ + "@" + std::to_string(static_cast<int>(count)));
        if (onTickHook) onTickHook();
    }
    std::function<void()> onTickHook;

private:
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace

TEST_F(EnergyTimer, AwayForSeventyMinutesFillsUpToNinety) {
    storeEnergy(80);
    storeStamp(clock->wallSeconds() - 4200);  // 35 units' worth
    ListenerTimer timer;
    EXPECT_EQ(user->getEnergy(), 90);
}

TEST_F(EnergyTimer, OfflineRegenerationCases) {
    struct Case {
        int energy;
        int64_t awaySeconds;
        int expected;
    };
    const Case cases[] = {
        {80, 119, 80},   // not a whole unit
        {80, 120, 81},   // exactly one
        {50, 1199, 59},  // nine whole units
        {80, -600, 80},  // a timestamp in the future gives nothing
        {95, 240, 90},   // above the offline cap: brought to 90, not left
    };
    ListenerTimer timer;  // applies on construction; the stamp is not set yet
    for (const auto& c : cases) {
        SCOPED_TRACE("energy " + std::to_string(c.energy) + " away " + std::to_string(c.awaySeconds));
        storeEnergy(c.energy);
        storeStamp(clock->wallSeconds() - c.awaySeconds);
        timer.initData();
        EXPECT_EQ(store->getIntegerForKey(Constants::getKeyEnergy(), -1), c.expected);
    }
}

TEST_F(EnergyTimer, NoTimestampMeansNoRegenerationAndTheStampIsNotMoved) {
    storeEnergy(10);
    clock->setWall(1'700'000'000 + 100000);
    ListenerTimer timer;
    EXPECT_EQ(user->getEnergy(), 10);
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), -1), -1);
    storeStamp(1'700'000'000);
    timer.initData();
    EXPECT_EQ(user->getEnergy(), 90);
    // Paid for: the stamp moves to now with the energy.
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), 1'700'100'000);
}

// A launch that is killed never saves at exit; the next one must not pay
// again for the time the first one already paid for.
TEST_F(EnergyTimer, TimeAwayIsPaidOnceWhenTheLaunchThatPaidItIsKilled) {
    storeEnergy(50);
    storeStamp(clock->wallSeconds() - 1200);  // 10 units
    {
        ListenerTimer first;
        EXPECT_EQ(user->getEnergy(), 60);
        // Killed: the next launch starts from what the store holds.
        ListenerTimer second;
        EXPECT_EQ(user->getEnergy(), 60);
        clock->setWall(clock->wallSeconds() + 240);
        ListenerTimer third;
        EXPECT_EQ(user->getEnergy(), 62);
    }
}

TEST_F(EnergyTimer, EveryStepMovesTheStampWithItsUnitEvenAtFullEnergy) {
    auto timer = std::make_shared<ListenerTimer>();
    clock->setWall(clock->wallSeconds() + 120);
    timer->onTick(120.0f);  // at the maximum: no unit, but the stamp moves
    EXPECT_EQ(user->getEnergy(), 90);
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), clock->wallSeconds());

    user->addEnergy(-40);  // 50, then killed two units later
    clock->setWall(clock->wallSeconds() + 240);
    timer->onTick(240.0f);
    timer->onTick(360.0f);
    EXPECT_EQ(user->getEnergy(), 52);
    const int64_t lastStep = clock->wallSeconds();
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), lastStep);
    // The next launch, ten minutes after the last step: five units, not more.
    clock->setWall(lastStep + 600);
    ListenerTimer next;
    EXPECT_EQ(user->getEnergy(), 57);
}

// Set back an hour and forward again, three seconds of play may not pay
// the hour a second time: the stamp stays where it was while the clock
// reads earlier, and nothing regenerates meanwhile.
TEST_F(EnergyTimer, AClockSetBackNeitherMovesTheStampNorPaysTheSameTimeTwice) {
    user->addEnergy(-60);  // 30
    auto timer = std::make_shared<ListenerTimer>();
    const int64_t stamp = clock->wallSeconds();
    timer->onTick(120.0f);  // a step at the stamp itself: one unit
    EXPECT_EQ(user->getEnergy(), 31);
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), stamp);

    clock->setWall(stamp - 3600);
    timer->onTick(240.0f);
    user->enterBackground();
    EXPECT_EQ(user->getEnergy(), 31) << "no unit while the clock reads before the last step";
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), stamp);
    ListenerTimer launchedMeanwhile;
    EXPECT_EQ(user->getEnergy(), 31);

    clock->setWall(stamp + 3);
    user->enterForeground();
    timer->onTick(360.0f);
    EXPECT_EQ(user->getEnergy(), 32) << "three seconds past the stamp: the next step's unit only";
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), stamp + 3);
}

TEST_F(EnergyTimer, StampsAfter2038KeepTheirValue) {
    clock->setWall(2'200'000'000);  // past what 32 bits hold
    user->addEnergy(-30);           // 60
    user->enterBackground();
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), 2'200'000'000);
    clock->setWall(2'200'000'000 + 600);
    user->enterForeground();
    EXPECT_EQ(user->getEnergy(), 65);
}

// The energy and the moved stamp are one change: cut short between them,
// neither lands, and the time away is still owed.
TEST_F(EnergyTimer, ARegenerationCutShortLeavesEnergyAndStamp) {
    storeEnergy(50);
    const int64_t stamp = clock->wallSeconds() - 1200;
    storeStamp(stamp);
    auto failing = std::make_shared<FailingStore>(store);
    engine::Settings::install(failing);
    failing->failWriteNumber(2);  // the stamp, after the energy
    EXPECT_THROW(ListenerTimer timer, std::runtime_error);
    EXPECT_EQ(store->getIntegerForKey(Constants::getKeyEnergy(), -1), 50);
    EXPECT_EQ(store->getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0), stamp);
    ListenerTimer timer;
    EXPECT_EQ(store->getIntegerForKey(Constants::getKeyEnergy(), -1), 60);
}

TEST_F(EnergyTimer, BackgroundSavesTheWallClockAndForegroundRegenerates) {
    user->addEnergy(-30);  // 60
    user->enterBackground();
    clock->setWall(clock->wallSeconds() + 600);  // 5 units
    user->enterForeground();
    EXPECT_EQ(user->getEnergy(), 65);
}

TEST_F(EnergyTimer, TicksAddOneUnitOnlyOnMultiplesOf120) {
    user->addEnergy(-2);  // 88
    auto timer = std::make_shared<ListenerTimer>();
    for (int tick = 1; tick <= 119; ++tick) timer->onTick(static_cast<float>(tick));
    EXPECT_EQ(user->getEnergy(), 88);
    timer->onTick(120.0f);
    EXPECT_EQ(user->getEnergy(), 89);
    timer->onTick(121.0f);
    timer->onTick(239.0f);
    EXPECT_EQ(user->getEnergy(), 89);
    timer->onTick(240.0f);
    EXPECT_EQ(user->getEnergy(), 90);
    // At the maximum, even an aligned tick adds nothing.
    timer->onTick(360.0f);
    EXPECT_EQ(user->getEnergy(), 90);
}

TEST_F(EnergyTimer, GlobalTicksReachTheUserTimerThroughItsOwner) {
    user->addEnergy(-1);  // 89
    ControllerUser::getInstance();  // registers its energy timer
    auto* global = GlobalTimer::Instance();
    for (int i = 0; i < 119; ++i) global->onTick();
    EXPECT_EQ(user->getEnergy(), 89);
    global->onTick();
    EXPECT_EQ(user->getEnergy(), 90);
}

TEST(GlobalTimerWalk, ReceiversAddedDuringTheWalkAreReachedInTheSameTick) {
    std::vector<std::string> journal;
    auto* global = GlobalTimer::Instance();
    auto first = std::make_shared<CountingTimer>(&journal, "first");
    std::shared_ptr<CountingTimer> late;
    first->onTickHook = [&] {
        if (late) return;
        late = std::make_shared<CountingTimer>(&journal, "late");
        // Grow the list well past its capacity while it is being walked.
        for (int i = 0; i < 64; ++i) global->addTimer(std::make_shared<CountingTimer>(&journal, "dead"));
        global->addTimer(late);
    };
    auto second = std::make_shared<CountingTimer>(&journal, "second");
    global->addTimer(first);
    global->addTimer(second);

    global->onTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"first@1", "second@1", "late@1"}));
    // The dead entries were dropped on the way.
    EXPECT_EQ(global->getCountReceivers(), 3u);
}

TEST(GlobalTimerWalk, ADestroyedReceiverIsNeverCalledAgain) {
    std::vector<std::string> journal;
    auto* global = GlobalTimer::Instance();
    auto a = std::make_shared<CountingTimer>(&journal, "a");
    auto b = std::make_shared<CountingTimer>(&journal, "b");
    auto c = std::make_shared<CountingTimer>(&journal, "c");
    global->addTimer(a);
    global->addTimer(b);
    global->addTimer(c);
    global->onTick();
    b.reset();
    global->onTick();
    // One that dies before its turn in the walk is removed instead of called.
    a->onTickHook = [&] { c.reset(); };
    global->onTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1", "c@1", "a@2", "c@2", "a@3"}));
    EXPECT_EQ(global->getCountReceivers(), 1u);
    global->removeTimer(a);
    EXPECT_EQ(global->getCountReceivers(), 0u);
}

// A receiver that removes itself, or one before it, during its tick must not
// make the next receiver miss that tick.
TEST(GlobalTimerWalk, RemovalsDuringATickLeaveTheOthersTickWhole) {
    std::vector<std::string> journal;
    auto* global = GlobalTimer::Instance();
    auto a = std::make_shared<CountingTimer>(&journal, "a");
    auto b = std::make_shared<CountingTimer>(&journal, "b");
    auto c = std::make_shared<CountingTimer>(&journal, "c");
    auto d = std::make_shared<CountingTimer>(&journal, "d");
    for (const auto& t : {a, b, c, d}) global->addTimer(t);
    b->onTickHook = [&] {
        global->removeTimer(b);
        global->removeTimer(a);
    };
    global->onTick();
    global->onTick();
    EXPECT_EQ(journal, (std::vector<std::string>{"a@1", "b@1", "c@1", "d@1", "c@2", "d@2"}));
    EXPECT_EQ(global->getCountReceivers(), 2u);
}
