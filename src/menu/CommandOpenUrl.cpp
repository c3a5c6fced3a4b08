/*
 * Opens one of two links through the environment service once a press ends. The connection is
 * checked first; without one, or without the service, the player gets a notice.
 */
#include "menu/CommandOpenUrl.h"

#include "core/IServiceEnvironment.h"
#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "core/IServiceModalWindow.h"

CommandOpenUrl::CommandOpenUrl(std::string marketUrl, std::string url, std::string windowToClose)
    : marketUrl_(std::move(marketUrl)), url_(std::move(url)), windowToClose_(std::move(windowToClose)) {}

bool CommandOpenUrl::tryOpenLinks(const std::string& marketUrl, const std::string& url) {
    auto environment = ServiceLocator::Instance()->getServiceEnvironment();
    if (!environment) return false;
    // The second link is tried only when the first one fails; false means that neither opened.
    return environment->tryOpenUrl(marketUrl) || environment->tryOpenUrl(url);
}

void CommandOpenUrl::onPressEnded() {
    auto* locator = ServiceLocator::Instance();
    auto environment = locator->getServiceEnvironment();
    if (environment && environment->checkInternetConnection()) {
        tryOpenLinks(marketUrl_, url_);
        return;
    }
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return;
    // An empty name means there is no window to close; a named one is closed before the notice
    // opens.
    if (!windowToClose_.empty()) modals->close(windowToClose_);
    modals->openAnyWay(facts::window::kOneButton, facts::data::kNoInternet);
}
