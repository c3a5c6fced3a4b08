/*
 * Maps the player's energy, currencies and tool counts to keys in the settings store, with
 * defaults supplied by the start data or the tool's description. Reads go to the store each time,
 * so no copy here can go stale. Changes reach listeners through notify, which passes through
 * StoredChange first.
 */
#include "services/ControllerUser.h"

#include "core/GlobalTimer.h"
#include "services/ListenerTimer.h"
#include "core/ServiceLocator.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/HelperTypeCurrency.h"
#include "services/IListenerUserState.h"
#include "services/IServiceStartData.h"
#include "services/IServiceTools.h"
#include "services/StoredChange.h"

namespace {

std::shared_ptr<IServiceStartData> startData() { return ServiceLocator::Instance()->getServiceStartData(); }

// One key per currency; getCurrency and setCurrency must both build it here, or a written value
// would not be read back.
std::string currencyKey(TypeCurrency type) {
    return Constants::getKeyMonet() + HelperTypeCurrency::getStringFromCurrencyType(type);
}

}  // namespace

ControllerUser* ControllerUser::getInstance() {
    static ControllerUser instance;
    return &instance;
}

ControllerUser::ControllerUser() : timer_(std::make_shared<ListenerTimer>()) {
    // Runs once, on the first getInstance(), so the timer is registered a single time.
    GlobalTimer::Instance()->addTimer(timer_);
}

ControllerUser::~ControllerUser() = default;

int ControllerUser::getEnergy() const {
    // Read every second by the energy timer: the key is built once.
    static const std::string key = Constants::getKeyEnergy();
    return engine::Settings::get().getIntegerForKey(key, startData()->getDefaultEnergy());
}

// Tells no listener, unlike setCountTools; the caller checks the result and calls notify itself.
// The same holds for setCurrency.
bool ControllerUser::setEnergy(int value) {
    return engine::Settings::get().setIntegerForKey(Constants::getKeyEnergy(), value);
}

int ControllerUser::getCurrency(TypeCurrency type) const {
    return engine::Settings::get().getIntegerForKey(currencyKey(type), startData()->getDefaultCountCurrency(type));
}

bool ControllerUser::setCurrency(TypeCurrency type, int value) {
    return engine::Settings::get().setIntegerForKey(currencyKey(type), value);
}

int ControllerUser::getCountToolsByType(TypeTool tool) const {
    auto description = ServiceLocator::Instance()->getServiceTools()->getProductDescription(tool);
    // The count is stored under the product's id, so changing an id in the configuration leaves
    // the old count unread and the default applies.
    return engine::Settings::get().getIntegerForKey(Constants::getKeyPointer() + description->getId(),
                                                    description->getCountDefault());
}

void ControllerUser::setCountTools(TypeTool tool, int value, bool animated) {
    auto description = ServiceLocator::Instance()->getServiceTools()->getProductDescription(tool);
    // A refused write (logged by the store) changed nothing to tell of.
    if (!engine::Settings::get().setIntegerForKey(Constants::getKeyPointer() + description->getId(), value)) return;
    notify(animated, TypeUserData::TOOLS);
}

void ControllerUser::addListener(const std::shared_ptr<IListenerUserState>& listener) {
    listeners_.add(listener);
}

void ControllerUser::notify(bool animated, TypeUserData kind) {
    // The call may run after this function has returned, so the arguments are captured by value.
    // Capturing this is fine because the only instance is a static that lives until the program
    // exits.
    StoredChange::notifyWhenCommitted([this, animated, kind] { notifyNow(animated, kind); });
}

// Reaches the listeners without waiting for a commit, so callers go through notify instead.
void ControllerUser::notifyNow(bool animated, TypeUserData kind) {
    listeners_.forEach([&](IListenerUserState& l) { l.onChange(animated, kind); });
}
