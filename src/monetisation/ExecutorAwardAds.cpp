#include "monetisation/ExecutorAwardAds.h"

#include "app/GameFacts.h"
#include "app/ServiceLocator.h"
#include "services/IUserService.h"
#include "windows/IServiceModalWindow.h"

ExecutorAwardAds* ExecutorAwardAds::getInstance() {
    static ExecutorAwardAds instance;
    return &instance;
}

void ExecutorAwardAds::execute() {
    auto* locator = ServiceLocator::Instance();
    if (auto modals = locator->getServiceModalsWindow())
        modals->openAnyWay(facts::window::kAwardMonet, facts::data::kAwardMonet);
    locator->getUserService()->addMonet(monet_, false);
}
