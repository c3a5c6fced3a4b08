#include "services/PendingAwards.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "services/CommandAdditionMonet.h"
#include "services/CommandAddtionCrystall.h"
#include "core/Constants.h"
#include "services/ControllerUser.h"
#include "services/StoredChange.h"
#include "services/TypeUserData.h"

std::string PendingAwards::key(TypeCurrency type) {
    return "pending_award_window_" +
           std::string(type == TypeCurrency::CRYSTALL ? "crystall" : "monet") + Constants::getPrefixGame();
}

void PendingAwards::storeForWindow(TypeCurrency type, int amount) {
    // A write the store refuses is logged there and dooms the pass's change.
    static_cast<void>(engine::Settings::get().setIntegerForKey(key(type), waiting(type) + amount));
}

int PendingAwards::waiting(TypeCurrency type) { return engine::Settings::get().getIntegerForKey(key(type), 0); }

namespace {

// Amounts with a window queued in this process and not opened yet.
int& promised(TypeCurrency type) {
    static int coins = 0;
    static int crystals = 0;
    return type == TypeCurrency::CRYSTALL ? crystals : coins;
}

}  // namespace

void PendingAwards::promiseWindow(TypeCurrency type, int amount) { promised(type) += amount; }

void PendingAwards::windowOpened(TypeCurrency type, int amount) {
    promised(type) = std::max(0, promised(type) - amount);
    // Only what still waits is paid: a window never pays an amount that a
    // window of an earlier run already paid before that run was killed.
    const int paid = std::clamp(amount, 0, std::max(0, waiting(type)));
    auto* user = ControllerUser::getInstance();
    StoredChange change;
    // A write the store refuses is logged there and dooms the change.
    static_cast<void>(user->setCurrency(type, user->getCurrency(type) + paid));
    static_cast<void>(engine::Settings::get().setIntegerForKey(key(type), waiting(type) - paid));
    user->notify(true, type == TypeCurrency::CRYSTALL ? TypeUserData::CRYSTALL : TypeUserData::MONET);
    // Refused, nothing is paid and the amount still waits: the next menu
    // shows its window again.
    if (!change.commit())
        ENGINE_LOG_ERROR("award: %d %s from a won game were not stored; they wait for the next menu", paid,
                         type == TypeCurrency::CRYSTALL ? "crystals" : "coins");
}

void PendingAwards::showWindowsWithoutAPromise() {
    for (TypeCurrency type : {TypeCurrency::MONET, TypeCurrency::CRYSTALL}) {
        const int missing = waiting(type) - promised(type);
        if (missing <= 0) continue;
        promised(type) += missing;
        if (type == TypeCurrency::MONET)
            CommandAdditionMonet(missing).onPressEnded();
        else
            CommandAddtionCrystall(missing).onPressEnded();
    }
}
