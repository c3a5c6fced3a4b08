/*
 * Pays the amount last set, or 0 if none was, through one shared instance. The award window
 * appears only when the modal service exists, but the coins are added either way.
 */
#include "monetisation/ExecutorAwardAds.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/IUserService.h"
#include "services/AwardAmount.h"
#include "core/IServiceModalWindow.h"

ExecutorAwardAds* ExecutorAwardAds::getInstance() {
    static ExecutorAwardAds instance;
    return &instance;
}

void ExecutorAwardAds::execute() {
    auto* locator = ServiceLocator::Instance();
    if (auto modals = locator->getServiceModalsWindow()) {
        modals->openAnyWay(facts::window::kAwardMonet, facts::data::kAwardMonet);
        AwardAmount::show(facts::window::kAwardMonet, monet_);
    }
    locator->getUserService()->addMonet(monet_, false);
}
