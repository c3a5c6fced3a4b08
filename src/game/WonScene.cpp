/*
 * Builds the result screen of a won game and records the pass on the way. createScene() makes the
 * layer and calls init(), which loads the layout and sets up two groups of panels, one on each
 * side of the onPassedLocation() call. The panels share one animation runner. When the layout
 * cannot be loaded, the pass is still recorded and the scene leaves by itself.
 */
#include "game/WonScene.h"
#include "core/Helper.h"

#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/PanelAwardMonet.h"
#include "game/PanelAwardPoint.h"
#include "game/PanelPointNextStar.h"
#include "game/PanelWonBtn.h"
#include "game/PanelWonStar.h"
#include "game/RunnerAnimationPanelWonImpl.h"
#include "services/IServiceProgressLocation.h"

std::shared_ptr<engine::Scene> WonScene::createScene() {
    auto scene = engine::Scene::create();
    auto layer = std::make_shared<WonScene>();
    layer->init();
    // The layer is added even when init() returned false, because the scheduled departure then
    // belongs to this layer.
    scene->addChild(layer);
    layer->setPositionX(DesignSettings::getSceneOffsetX());
    return scene;
}

void WonScene::followScreen() { setPositionX(DesignSettings::getSceneOffsetX()); }

// An empty function is replaced by goMenu(), so leave_ can be called without a check.
WonScene::WonScene(std::function<void()> leave) : leave_(leave ? std::move(leave) : &WonScene::goMenu) {}

void WonScene::goMenu() {
    ControllerApp::getInstance()->changeScene(ControllerApp::getInstance()->makeMenuScene());
}

bool WonScene::init() {
    if (!engine::Layer::init()) return false;
    firstPanels_ = {std::make_shared<PanelWonBtn>(0, leave_), std::make_shared<PanelAwardPoint>(4),
                    std::make_shared<PanelAwardMonet>(3)};
    secondPanels_ = {std::make_shared<PanelWonStar>(1), std::make_shared<PanelPointNextStar>(2)};

    const Translator* t = Translator::getInstance();
    const std::string layoutName = t->t(contract::layout::kWonSceneKey);
    auto root = Helper::loadLayoutOrStop(layoutName);
    auto progress = ServiceLocator::Instance()->getServiceProgressLocation();
    const std::string& id = ControllerApp::getInstance()->getIdLocation();
    if (!root) {
        // The game was won: record it even when its result cannot be shown,
        // and let the player go on.
        ENGINE_LOG_ERROR("result scene: layout \"%s\" cannot be loaded; going on to the menu",
                         layoutName.c_str());
        if (progress) progress->onPassedLocation(id);
        // Leaving is put off because init() still runs while the scene is being built. The
        // callback holds its own copy of the function and does not reach through this layer, which
        // the scene change may destroy.
        auto leave = leave_;
        scheduleOnce([leave](float) { leave(); }, 0.f, "leave_without_result");
        return false;
    }

    // The runner is given the total of both groups, here 3 + 2 = 5, so a panel added to either
    // list is counted too.
    auto runner = std::make_shared<RunnerAnimationPanelWonImpl>(
        static_cast<int>(firstPanels_.size() + secondPanels_.size()));
    for (const auto& panel : firstPanels_) panel->init(*root, runner);
    // This call has to stay between the two loops: moved up, it would change the progress the
    // first group reads; moved down, the second group would show the old one.
    if (progress) progress->onPassedLocation(id);
    for (const auto& panel : secondPanels_) panel->init(*root, runner);

    if (auto* banner = root->findAs<engine::Sprite>(contract::won::kYouWonTxt))
        banner->setTexture(t->t("texture_you_won_congrat_txt"));
    // The way to play the game was won in, as the game showed it.
    if (auto* mode = root->findAs<engine::ui::Text>(contract::won::kPlayMode))
        mode->setString(t->t("settings_mode") + ": " +
                        t->t(HelperPlayMode::getTextKey(ControllerApp::getInstance()->getPlayMode())));
    addChild(root);
    return true;
}
