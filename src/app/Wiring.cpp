#include "app/Wiring.h"

#include "app/HelloWorld.h"
#include "app/MenuScene.h"
#include "core/ServiceLocator.h"
#include "app/ServiceConstantData.h"
#include "app/ServiceEnvironmentImpl.h"
#include "app/UtilsService.h"
#include "audio/AudioServiceImpl.h"
#include "services/ControllerApp.h"
#include "windows/ServiceInitializatorModal.h"

// The registry's slots live in core; which implementations fill them before
// the content loader runs is the composition root's choice. The stateless
// services that need no content are built here; the content loader registers
// the rest.
ServiceLocator::ServiceLocator() {
    audio_ = std::make_shared<AudioServiceImpl>();
    utils_ = std::make_shared<UtilsService>();
    constData_ = std::make_shared<ServiceConstantData>();
    environment_ = std::make_shared<ServiceEnvironmentImpl>();
    initializator_ = std::make_shared<ServiceInitializatorModal>();
}

void registerScenes() {
    ControllerApp::getInstance()->setSceneMakers({&MenuScene::createScene, &HelloWorld::createScene});
}
