/*
 * Answers questions about the player's energy, currencies and tools by passing them to
 * ControllerUser, and star totals and the energy maximum by asking other services through
 * ServiceLocator. Changes to energy and currency read the current value, add the delta, store the
 * sum and then notify, in that order. The short overloads forward to the ones with an animated
 * flag, so each kind of change has one place where it is made.
 */
#include "services/ProdUserService.h"

#include <algorithm>

#include "services/ListenerTimer.h"
#include "core/ServiceLocator.h"
#include "services/ControllerUser.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceStartData.h"

ProdUserService::ProdUserService(std::map<int, float> koefMaxEnergyByStar)
    : koefMaxEnergyByStar_(std::move(koefMaxEnergyByStar)) {}

int ProdUserService::getEnergy() const { return ControllerUser::getInstance()->getEnergy(); }

int ProdUserService::getMonet() const { return getCountCurrencyByType(TypeCurrency::MONET); }

int ProdUserService::getCountCurrencyByType(TypeCurrency type) const {
    return ControllerUser::getInstance()->getCurrency(type);
}

void ProdUserService::addCountCurrencyByType(TypeCurrency type, int delta, bool animated) {
    auto* user = ControllerUser::getInstance();
    // A refused write ends here, so the listeners never hear of an amount that was not stored.
    if (!user->setCurrency(type, user->getCurrency(type) + delta)) return;
    user->notify(animated, type == TypeCurrency::CRYSTALL ? TypeUserData::CRYSTALL : TypeUserData::MONET);
}

void ProdUserService::addEnergy(int delta) { addEnergy(delta, false); }

void ProdUserService::addMonet(int delta) { addMonet(delta, false); }

void ProdUserService::addListener(const std::shared_ptr<IListenerUserState>& listener) {
    ControllerUser::getInstance()->addListener(listener);
}

int ProdUserService::getCommonStar() const {
    // Looked up at each call, so the locator must already hold the progress service.
    return ServiceLocator::Instance()->getServiceProgressLocation()->getCommonStar();
}

int ProdUserService::getMaxEnergy() const {
    // Every star total gets the default maximum. A total the table does not
    // list would otherwise cap energy at 0 and stop regeneration for good, so
    // it gets the default too (the content check warns about the gap).
    return ServiceLocator::Instance()->getServiceStartData()->getDefaultEnergy();
}

int ProdUserService::getCountTooolByType(TypeTool tool) const {
    return ControllerUser::getInstance()->getCountToolsByType(tool);
}

void ProdUserService::addCountTooolByType(TypeTool tool, int delta) { addCountTooolByType(tool, delta, false); }

// Stamps the current time, from which the time away is counted on return.
void ProdUserService::enterBackground() { ControllerUser::getInstance()->getListenerTimer()->saveData(); }

// Pays for the time since the stamp in whole units of 120 seconds: 250 seconds give 2 units, and
// under 120 give none.
void ProdUserService::enterForeground() { ControllerUser::getInstance()->getListenerTimer()->initData(); }

void ProdUserService::addEnergy(int delta, bool animated) {
    auto* user = ControllerUser::getInstance();
    // Only the top is capped here: with a maximum of 90, 88 plus 5 is stored as 90. A negative
    // delta passes through min() unchecked, so a caller spending energy must first make sure there
    // is enough.
    if (!user->setEnergy(std::min(user->getEnergy() + delta, getMaxEnergy()))) return;
    user->notify(animated, TypeUserData::ENERGY);
}

void ProdUserService::addMonet(int delta, bool animated) { addCountCurrencyByType(TypeCurrency::MONET, delta, animated); }

void ProdUserService::addCountTooolByType(TypeTool tool, int delta, bool animated) {
    auto* user = ControllerUser::getInstance();
    // No notify() here, unlike energy and currency: the animated flag goes to setCountTools()
    // along with the new count.
    user->setCountTools(tool, user->getCountToolsByType(tool) + delta, animated);
}
