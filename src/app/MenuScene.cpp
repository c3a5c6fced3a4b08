#include "app/MenuScene.h"

#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "core/GlobalTimer.h"
#include "app/SceneLoading.h"
#include "app/ScenePictures.h"
#include "core/LayoutContract.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "menu/MenuSession.h"

std::shared_ptr<engine::Scene> MenuScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<MenuScene>();
    layer->init();
    layer->setPositionX(layer->getPositionX() + DesignSettings::getSceneOffsetX());
    scene->addChild(layer);
    return scene;
}

bool MenuScene::init() {
    if (!engine::Layer::init()) return false;
    ControllerApp::getInstance()->goMenu();
    // The content's pictures start decoding first, on workers, while the
    // loading screen is built.
    prefetch_ = SceneLoading::prefetch(*this, ScenePictures::menu());
    SceneLoading::attach(*this, contract::layout::kLoading);
    scheduleOnce([this](float) { initContent(); }, kContentDelay, kContentKey);
    return true;
}

void MenuScene::initContent() {
    // The build reads the player's progress for every panel it makes: one
    // look at the store for all of it (held, should the store be replaced).
    const auto store = engine::Settings::shared();
    engine::SettingsReadBatch reads(*store);
    SceneLoading::finishPrefetch(*this, prefetch_);
    SceneLoading::hide(*this);
    auto menu = engine::LayoutLoader::createNode(contract::layout::kMenu);
    if (menu) {
        menu_ = menu.get();
        addChild(menu);
        session_ = std::make_shared<MenuSession>();
        session_->init(menu_);
    }
    schedule([](float) { GlobalTimer::Instance()->onTick(); }, 1.0f, kSecondKey);
}
