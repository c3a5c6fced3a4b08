#include "services/DbLocationStatus.h"

#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"

DbLocationStatus* DbLocationStatus::getInstance() {
    static DbLocationStatus instance;
    return &instance;
}

bool DbLocationStatus::isLocationOpen(const std::string& id) const {
    return engine::Settings::get().getBoolForKey(Constants::getPrefixForStatusLocation() + id, false);
}

void DbLocationStatus::setLocationIsOpen(const std::string& id, bool flag) {
    auto& store = engine::Settings::get();
    // A refused write is logged by the store and fails the change around it.
    if (!store.setBoolForKey(Constants::getPrefixForStatusLocation() + id, flag)) return;
    store.flush();
}
