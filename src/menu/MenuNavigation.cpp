#include "menu/MenuNavigation.h"

#include "app/ControllerApp.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {
constexpr float kFadeSeconds = 0.5f;

// The game scene for the chosen location.
std::shared_ptr<engine::Scene> createGameScene() { return engine::Scene::create(); }
}  // namespace

void MenuNavigation::goGame(const std::string& locationId, bool fade) {
    auto* app = ControllerApp::getInstance();
    app->goGame(locationId);
    auto scene = createGameScene();
    if (fade) app->changeScene(engine::TransitionFade::create(kFadeSeconds, scene));
    else app->changeScene(scene);
}
