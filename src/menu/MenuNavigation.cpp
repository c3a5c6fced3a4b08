/*
 * Hands the location to the app controller before it creates the game scene, then swaps that scene
 * in, wrapped in a fade only when asked.
 */
#include "menu/MenuNavigation.h"

#include "app/ControllerApp.h"
#include "app/HelloWorld.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {
constexpr float kFadeSeconds = 0.5f;
}  // namespace

void MenuNavigation::goGame(const std::string& locationId, bool fade) {
    auto* app = ControllerApp::getInstance();
    app->goGame(locationId);
    auto scene = HelloWorld::createScene();
    if (fade) app->changeScene(engine::TransitionFade::create(kFadeSeconds, scene));
    else app->changeScene(scene);
}
