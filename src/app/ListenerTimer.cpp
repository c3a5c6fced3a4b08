#include "app/ListenerTimer.h"

#include <algorithm>

#include "app/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/storage/SettingsStore.h"
#include "services/Constants.h"
#include "services/IUserService.h"

ListenerTimer::ListenerTimer() {
    // The destructor saves through the clock and the store at process exit:
    // make sure both exist before this timer does, so they outlive it.
    (void)engine::Clock::get();
    (void)engine::Settings::get();
    initData();
}

ListenerTimer::~ListenerTimer() { saveData(); }

void ListenerTimer::initData() {
    auto& store = engine::Settings::get();
    const int64_t stamp = store.getIntegerForKey(Constants::getKeyForTimerEnergy(), 0);
    if (stamp <= 0) return;
    const int64_t steps = (engine::Clock::get().wallSeconds() - stamp) / kSecondsPerUnit;
    // A timestamp in the future (clock set back) gives nothing.
    if (steps <= 0) return;
    const int64_t energy = store.getIntegerForKey(Constants::getKeyEnergy(), kMaxOfflineEnergy);
    // A refused write is logged by the store; the stamp stays, so the next
    // start counts the time away again.
    static_cast<void>(store.setIntegerForKey(Constants::getKeyEnergy(),
                                             static_cast<int>(std::min<int64_t>(energy + steps, kMaxOfflineEnergy))));
}

void ListenerTimer::saveData() {
    // A refused write is logged by the store; the earlier stamp stays.
    static_cast<void>(engine::Settings::get().setIntegerForKey(
        Constants::getKeyForTimerEnergy(), static_cast<int>(engine::Clock::get().wallSeconds())));
}

void ListenerTimer::onTick(float count) {
    auto user = ServiceLocator::Instance()->getUserService();
    if (!user) return;
    if (user->getEnergy() == user->getMaxEnergy()) return;
    // Aligned to the global tick count, not to when energy was spent.
    if (static_cast<long long>(count) % kSecondsPerUnit != 0) return;
    user->addEnergy(1, false);
}
