#include "app/MenuScene.h"
#include "core/Helper.h"

#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "core/GlobalTimer.h"
#include "app/SceneLoading.h"
#include "app/ScenePictures.h"
#include "core/LayoutContract.h"
#include "engine/scene/Scene.h"
#include "engine/storage/SettingsStore.h"
#include "menu/MenuSession.h"
#include "services/PlayerSettings.h"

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
    if (auto self = std::dynamic_pointer_cast<MenuScene>(weak_from_this().lock()))
        PlayerSettings::session()->addListener(self);
    return true;
}

void MenuScene::followScreen() {
    setPositionX(DesignSettings::getSceneOffsetX());
    if (session_) session_->followScreen();
}

void MenuScene::initContent() {
    // Built while the last pictures decode: each is waited for where the
    // build first shows it; what it did not reach is waited for after.
    buildMenu();
    SceneLoading::finishPrefetch(*this, prefetch_);
    SceneLoading::revealNextFrame(*this);
    schedule([](float) { GlobalTimer::Instance()->onTick(); }, 1.0f, kSecondKey);
}

void MenuScene::buildMenu() {
    // The build reads the player's progress for every panel it makes: one
    // look at the store for all of it (held, should the store be replaced).
    const auto store = engine::Settings::shared();
    engine::SettingsReadBatch reads(*store);
    auto menu = Helper::loadLayoutOrStop(contract::layout::kMenu);
    if (menu) {
        menu_ = menu.get();
        addChild(menu);
        session_ = std::make_shared<MenuSession>();
        session_->init(menu_);
    }
}

void MenuScene::onLanguageChanged() {
    // Before the content step the loading screen is all there is; the menu
    // it builds reads the new language anyway.
    if (!menu_) return;
    session_.reset();
    menu_->removeFromParent(true);
    menu_ = nullptr;
    buildMenu();
}
