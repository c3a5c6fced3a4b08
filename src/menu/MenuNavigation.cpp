/*
 * Tells the app which location to play before asking it for the scene; if none is made, the
 * current scene stays on screen.
 */
#include "menu/MenuNavigation.h"

#include "services/ControllerApp.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void MenuNavigation::goGame(const std::string& locationId, bool fade) {
    auto* app = ControllerApp::getInstance();
    app->goGame(locationId);
    auto scene = app->makeGameScene();
    if (!scene) return;
    if (fade) app->changeScene(engine::TransitionFade::create(kFadeSeconds, scene));
    else app->changeScene(scene);
}
