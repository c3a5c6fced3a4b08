#include "services/PendingAwards.h"

#include <algorithm>
#include <string>

#include "engine/storage/SettingsStore.h"
#include "services/CommandAdditionMonet.h"
#include "services/CommandAddtionCrystall.h"
#include "core/Constants.h"
#include "services/ControllerUser.h"
#include "services/TypeUserData.h"

std::string PendingAwards::key(TypeCurrency type) {
    return "pending_award_window_" +
           std::string(type == TypeCurrency::CRYSTALL ? "crystall" : "monet") + Constants::getPrefixGame();
}

void PendingAwards::creditWithWindow(TypeCurrency type, int amount) {
    auto* user = ControllerUser::getInstance();
    // A write the store refuses is logged there and dooms the pass's change.
    static_cast<void>(user->setCurrency(type, user->getCurrency(type) + amount));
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
    // Never below zero: a window may settle an amount that a window of an
    // earlier run already settled before that run was killed.
    // Refused (the store logs why), the window is shown again at the next
    // launch: the amount is stored already, so nothing is paid twice.
    static_cast<void>(engine::Settings::get().setIntegerForKey(key(type), std::max(0, waiting(type) - amount)));
    promised(type) = std::max(0, promised(type) - amount);
    ControllerUser::getInstance()->notify(true, type == TypeCurrency::CRYSTALL ? TypeUserData::CRYSTALL
                                                                                : TypeUserData::MONET);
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
