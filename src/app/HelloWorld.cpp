#include "app/HelloWorld.h"
#include "core/Helper.h"

#include <vector>

#include "core/PanReach.h"

#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "core/GlobalTimer.h"
#include "app/SceneLoading.h"
#include "app/ScenePictures.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "game/GameAreaView.h"
#include "game/GameController.h"
#include "game/GamePause.h"
#include "core/IGameController.h"
#include "game/InterfaceLocationPart.h"
#include "game/PanZoomLayer.h"
#include "core/IServiceModalWindow.h"

std::shared_ptr<engine::Scene> HelloWorld::createScene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<HelloWorld>();
    layer->init();
    layer->setPositionX(layer->getPositionX() + DesignSettings::getSceneOffsetX());
    scene->addChild(layer);
    return scene;
}

HelloWorld::~HelloWorld() = default;

bool HelloWorld::init() {
    if (!engine::Layer::init()) return false;
    ENGINE_LOG_INFO("init called");
    // The content's pictures start decoding first, on workers, while the
    // loading screen is built.
    const ControllerApp& app = *ControllerApp::getInstance();
    prefetch_ = SceneLoading::prefetch(*this, ScenePictures::game(app.getIdLocation(), app.getSpriteRepresent()));
    SceneLoading::attach(*this, contract::layout::kLoadingGame);
    scheduleOnce([this](float) { initContent(); }, kContentDelay, kContentKey);
    return true;
}

void HelloWorld::initContent() {
    ENGINE_LOG_INFO("init data");
    SceneLoading::finishPrefetch(*this, prefetch_);
    SceneLoading::hide(*this);
    interface_ = std::make_shared<InterfaceLocationPart>(contract::layout::kGameInterface);

    // Escape on a desktop (the back button on a phone) asks, like the exit
    // button, whether to leave the location.
    keys_ = engine::EventListenerKeyboard::create();
    keys_->onKeyReleased = [this](engine::KeyCode key) { onKeyReleased(static_cast<int>(key)); };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithSceneGraphPriority(keys_, this);

    frame_ = Helper::loadLayoutOrStop(contract::layout::kGameFrame);
    if (!frame_) return;
    addChild(frame_);
    frame_->setPosition({0.f, kFrameY});

    const std::string& id = ControllerApp::getInstance()->getIdLocation();
    auto location = DataGame::Instance()->getLocationDataById(id);
    if (!location) {
        ENGINE_LOG_ERROR("game scene: no location '%s' in the location list", id.c_str());
        return;
    }
    location_ = Helper::loadLayoutOrStop(location->getPathCsb());
    if (!location_) return;

    auto panZoom = PanZoomLayer::create();
    panZoom->SetMaxScale(panZoom->GetMaxScale() * kMaxScaleShareA * kMaxScaleShareB);
    panZoom_ = panZoom.get();
    frame_->addChild(panZoom);
    panZoom->addChild(location_);
    panZoom->setContentSize(frame_->getContentSize());

    ENGINE_LOG_INFO("before interface init");
    interface_->init(this);

    const engine::Size size = frame_->getContentSize();
    panZoom->SetPanBoundsRect(engine::Rect(-size.width, -size.height, size.width, size.height));
    fitPictureToScreen();

    view_ = std::make_shared<GameAreaView>(location_.get(), interface_->getLayerGame(), panZoom_, frame_.get(),
                                           interface_->getLayerCtrl());
    schedule([](float) { GlobalTimer::Instance()->onTick(); }, 1.0f, kSecondKey);

    ENGINE_LOG_INFO("before m_view enter");
    view_->enter();
    pause_ = std::make_shared<GamePause>(*this, std::dynamic_pointer_cast<GameController>(view_->getController()));
    pause_->listenToWindow();
    SceneLoading::revealNextFrame(*this);
    // Not in the first playable frame, which has enough to draw: a moment
    // into the play, when nothing else is going on.
    scheduleOnce(
        [this](float) { resultPrefetch_ = SceneLoading::prefetch(*this, ScenePictures::result(), kResultPollKey); },
        kResultPicturesDelay, kResultPicturesKey);
}

HelloWorld* HelloWorld::running() {
    if (!engine::Director::hasInstance()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* game = dynamic_cast<HelloWorld*>(child.get())) return game;
    return nullptr;
}

// What the screen shows of the frame (all of it from the design shape up,
// the middle on narrower screens) and where the controls stand over it:
// the pan range and the compass follow both.
void HelloWorld::fitPictureToScreen() {
    if (!frame_ || !panZoom_) return;
    panZoom_->setCoveredAreas(interface_ && interface_->getLayerCtrl()
                                  ? reach::controlsOver(*frame_, *interface_->getLayerCtrl())
                                  : std::vector<engine::Rect>{});
    panZoom_->setShownArea(reach::shownPartOf(*frame_));
}

// The scene stays centred on the screen; the picture, whose pan range
// follows what the screen shows, keeps the point at the middle of the screen
// where the range allows (the middle is always the same point of the
// layer), and the panel is laid over the part of it on the screen.
void HelloWorld::followScreen() {
    setPositionX(DesignSettings::getSceneOffsetX());
    fitPictureToScreen();
    if (view_) view_->followScreen();
}

// Escape asks whether to leave, and a second Escape answers "no". While any
// other window is open it does nothing: that window decides what follows.
void HelloWorld::onKeyReleased(int key) {
    if (pause_ && pause_->onKey(key)) return;
    if (key != static_cast<int>(engine::KeyCode::Back) || !view_) return;
    const auto& controller = view_->getController();
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!controller || !modals) return;
    if (modals->isOpened(GameController::kExitWindow)) {
        modals->close(GameController::kExitWindow);
        controller->continueGame();
    } else if (!modals->isOpenedAny()) {
        controller->exitGame();
    }
}
