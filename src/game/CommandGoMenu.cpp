#include "game/CommandGoMenu.h"

#include "app/ServiceLocator.h"
#include "game/WonScene.h"
#include "monetisation/IServiceAds.h"

void CommandGoMenu::onPressEnded() {
    if (auto ads = ServiceLocator::Instance()->getServiceAds()) ads->tryShowUnPaidAds();
    WonScene::goMenu();
}
