/*
 * Asks for the interstitial before the scene changes; the menu follows whether or not there is an
 * ad service.
 */
#include "game/CommandGoMenu.h"

#include "services/ControllerApp.h"
#include "core/ServiceLocator.h"
#include "monetisation/IServiceAds.h"

void CommandGoMenu::onPressEnded() {
    if (auto ads = ServiceLocator::Instance()->getServiceAds()) ads->tryShowUnPaidAds();
    ControllerApp::getInstance()->changeScene(ControllerApp::getInstance()->makeMenuScene());
}
