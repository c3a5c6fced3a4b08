#include "services/ProgressLocationDB.h"

#include "engine/storage/SettingsStore.h"
#include "services/Constants.h"
#include "services/IListenerProgressLocation.h"
#include "services/StoredChange.h"

namespace {

// Walks the listeners front to back; a dead one is erased and the walk goes
// on with the entry that moved into its place.
template <typename Call>
void notifyAll(std::vector<std::weak_ptr<IListenerProgressLocation>>& listeners, Call call) {
    for (size_t i = 0; i < listeners.size();) {
        if (auto listener = listeners[i].lock()) {
            call(*listener);
            ++i;
        } else {
            listeners.erase(listeners.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

}  // namespace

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
    engine::Settings::get().setIntegerForKey(Constants::getPrefixCountStar() + id, value);
    const int stored = getCountStarByLocation(id);
    StoredChange::notifyWhenCommitted([this, id, stored] {
        notifyAll(listeners_, [&](IListenerProgressLocation& l) { l.onChangeCountStar(id, stored); });
    });
}

void ProgressLocationDB::setCountPointProgressByLocation(const std::string& id, int value) {
    const int previous = getCountPointProgressByLocation(id);
    engine::Settings::get().setIntegerForKey(Constants::getPrefixProgressOnStarByLocation() + id, value);
    const int stored = getCountPointProgressByLocation(id);
    StoredChange::notifyWhenCommitted([this, id, stored, previous] {
        notifyAll(listeners_, [&](IListenerProgressLocation& l) { l.onChangeCountPoint(id, stored, previous); });
    });
}

void ProgressLocationDB::addListener(const std::shared_ptr<IListenerProgressLocation>& listener) {
    listeners_.push_back(listener);
}
