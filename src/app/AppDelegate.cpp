#include "app/AppDelegate.h"

#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "core/GameFacts.h"
#include "app/HelloWorld.h"
#include "services/ListenerTimer.h"
#include "app/MenuScene.h"
#include "app/ScreenFollower.h"
#include "app/Wiring.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "content/ContentError.h"
#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/plugins/Plugins.h"
#include "services/ControllerUser.h"
#include "services/PlayerSettings.h"
#include "game/GamePause.h"
#include "windows/IServiceInitializatorModal.h"
#include "core/IServiceModalWindow.h"

namespace {
constexpr const char* kResourceRoot = "res";
constexpr const char* kBankWindow = facts::window::kBank;
}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    // The host made the view (window or offscreen surface) before launching,
    // and with it the director: the plug-ins started here answer from their
    // own threads into its queue.
    auto* director = engine::Director::getInstance();
    engine::Plugins::interstitial().init();
    engine::Plugins::rewardedVideo().init();
    engine::Plugins::interstitial().cache(kInterstitialPlacement);
    engine::Plugins::purchase().init();

    director->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                      DesignSettings::getResolutionPolicy());
    director->setAnimationInterval(1.0 / 60.0);
    // A window resized while a scene runs lays that scene out again.
    if (!screenFollower_) screenFollower_ = std::make_shared<ScreenFollower>();
    director->removeFrameSizeListener(screenFollower_.get());
    director->addFrameSizeListener(screenFollower_);
    engine::FileUtils::getInstance().addSearchPath(kResourceRoot);

    if (!loadContent()) return false;
    ServiceLocator::Instance();

    auto* app = ControllerApp::getInstance();
    registerScenes();
    app->goMenu();
    if (!startInLocation_) {
        director->runWithScene(MenuScene::createScene());
        return true;
    }
    if (!DataGame::Instance()->getLocationDataById(startLocation_)) {
        std::string known;
        for (const auto& location : DataGame::Instance()->getLocations())
            known += (known.empty() ? "" : ", ") + location->getId();
        launchError_ = "unknown location '" + startLocation_ + "'; the locations are: " + known;
        ENGINE_LOG_ERROR("%s", launchError_.c_str());
        return false;
    }
    // The menu wires every window at each build; a game started without it
    // wires them here, or its location store would open without offers.
    if (auto catalogue = ServiceLocator::Instance()->getInitializatorModalService()) catalogue->initModalWindowById("");
    app->goGame(startLocation_);
    director->runWithScene(HelloWorld::createScene());
    return true;
}

// A broken pack stops the launch with the loader's message (file, element,
// attribute) instead of running on half the content.
bool AppDelegate::loadContent() {
    // The player's volumes, window and language come first: the language
    // decides which table the content is read with.
    PlayerSettings::session()->apply();
    try {
        Translator::getInstance();
        DataGame::Instance();
    } catch (const ContentError& e) {
        launchError_ = e.what();
        return false;
    }
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    // A game left for another app is paused behind its card: coming back
    // does not show the picture with the clock running.
    if (HelloWorld* game = HelloWorld::running(); game && game->getPause()) game->getPause()->pause();
    engine::Director::getInstance()->stopAnimation();
    ControllerUser::getInstance()->getListenerTimer()->saveData();
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->pause();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::getInstance()->startAnimation();
    ControllerUser::getInstance()->getListenerTimer()->initData();
    auto* app = ControllerApp::getInstance();
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    // A purchase may be on its way back from the store while the bank is
    // open: the menu is left as it is then.
    if (app->getStatus() == ControllerApp::StatusApp::MENU && modals && !modals->isOpened(kBankWindow))
        app->changeScene(MenuScene::createScene());
    if (auto audio = ServiceLocator::Instance()->getServiceAudio(); audio && audio->isEnable()) audio->resume();
}
