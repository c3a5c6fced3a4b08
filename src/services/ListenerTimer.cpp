#include "services/ListenerTimer.h"

#include <algorithm>

#include "core/ServiceLocator.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"

namespace {

// The stamp is seconds since the epoch in 64 bits (32 run out in January
// 2038). Stamps stored as 32-bit values read the same through this.
int64_t storedStamp() { return engine::Settings::get().getInteger64ForKey(Constants::getKeyForTimerEnergy(), 0); }

// The stamp only moves forward. A clock set back and then forward again
// would otherwise find an early stamp and pay the same time a second time.
void storeStamp() {
    const int64_t now = engine::Clock::get().wallSeconds();
    if (now < storedStamp()) return;
    // A refused write is logged by the store (and dooms a change it is in);
    // the earlier stamp stays.
    static_cast<void>(engine::Settings::get().setInteger64ForKey(Constants::getKeyForTimerEnergy(), now));
}

}  // namespace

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
    const int64_t stamp = storedStamp();
    if (stamp <= 0) return;
    const int64_t steps = (engine::Clock::get().wallSeconds() - stamp) / kSecondsPerUnit;
    // A timestamp in the future (clock set back) gives nothing.
    if (steps <= 0) return;
    const int64_t energy = store.getIntegerForKey(Constants::getKeyEnergy(), kMaxOfflineEnergy);
    // The time away is paid for once: the energy and the new stamp land
    // together, so a launch that is killed later does not pay it again.
    StoredChange change;
    // A refused write is logged by the store and dooms the change.
    static_cast<void>(store.setIntegerForKey(Constants::getKeyEnergy(),
                                             static_cast<int>(std::min<int64_t>(energy + steps, kMaxOfflineEnergy))));
    storeStamp();
    // Refused: neither lands, and the time away is still owed next time.
    if (!change.commit()) ENGINE_LOG_ERROR("energy: the regeneration for the time away could not be stored");
}

void ListenerTimer::saveData() { storeStamp(); }

void ListenerTimer::onTick(float count) {
    auto user = ServiceLocator::Instance()->getUserService();
    if (!user) return;
    // Aligned to the global tick count, not to when energy was spent.
    if (static_cast<long long>(count) % kSecondsPerUnit != 0) return;
    // The clock reads earlier than the last step (set back): that time was
    // paid already, so nothing regenerates until it is passed again.
    if (engine::Clock::get().wallSeconds() < storedStamp()) return;
    // Every step moves the stamp, with the unit it gives in the same change:
    // after a kill the next launch pays only for the time since the last
    // step, never again for time already paid here.
    StoredChange change;
    if (user->getEnergy() != user->getMaxEnergy()) user->addEnergy(1, false);
    storeStamp();
    if (!change.commit()) ENGINE_LOG_ERROR("energy: a regeneration step could not be stored");
}
