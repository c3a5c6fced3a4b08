/*
 * Asks for the interstitial before changing the scene, and changes it even when there is no ads
 * service.
 */
#include "game/CommandGoMenu.h"

#include "app/ControllerApp.h"
#include "app/MenuScene.h"
#include "app/ServiceLocator.h"
#include "monetisation/IServiceAds.h"

void CommandGoMenu::onPressEnded() {
    if (auto ads = ServiceLocator::Instance()->getServiceAds()) ads->tryShowUnPaidAds();
    ControllerApp::getInstance()->changeScene(MenuScene::createScene());
}
