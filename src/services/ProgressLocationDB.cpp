/*
 * Stores stars and points per location under a prefix plus the location's id, and tells listeners
 * about changes. Each setter writes first, reads the value back and leaves the notification to
 * StoredChange, so that listeners are not told of a change before it is committed. Both getters
 * give 0 for a location with nothing stored.
 */
#include "services/ProgressLocationDB.h"

#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/IListenerProgressLocation.h"
#include "services/StoredChange.h"

ProgressLocationDB* ProgressLocationDB::getInstance() {
    static ProgressLocationDB instance;
    return &instance;
}

int ProgressLocationDB::getCountStarByLocation(const std::string& id) const {
    return engine::Settings::get().getIntegerForKey(Constants::getPrefixCountStar() + id, 0);
}

int ProgressLocationDB::getCountPointProgressByLocation(const std::string& id) const {
    return engine::Settings::get().getIntegerForKey(Constants::getPrefixProgressOnStarByLocation() + id, 0);
}

void ProgressLocationDB::setCountStar(const std::string& id, int value) {
    // A refused write (logged by the store) changed nothing to tell of.
    if (!engine::Settings::get().setIntegerForKey(Constants::getPrefixCountStar() + id, value)) return;
    // Read back and captured by value with the id, since the notification can run after this call
    // has returned.
    const int stored = getCountStarByLocation(id);
    StoredChange::notifyWhenCommitted([this, id, stored] {
        listeners_.forEach([&](IListenerProgressLocation& l) { l.onChangeCountStar(id, stored); });
    });
}

void ProgressLocationDB::setCountPointProgressByLocation(const std::string& id, int value) {
    // Must be read before the write, which replaces it. Going from 3 to 5 points, listeners get 5
    // and then 3.
    const int previous = getCountPointProgressByLocation(id);
    if (!engine::Settings::get().setIntegerForKey(Constants::getPrefixProgressOnStarByLocation() + id, value)) return;
    const int stored = getCountPointProgressByLocation(id);
    StoredChange::notifyWhenCommitted([this, id, stored, previous] {
        listeners_.forEach([&](IListenerProgressLocation& l) { l.onChangeCountPoint(id, stored, previous); });
    });
}

void ProgressLocationDB::addListener(const std::shared_ptr<IListenerProgressLocation>& listener) {
    listeners_.add(listener);
}
