/*
 * On a resize, asks only the direct children of the running scene, or of both scenes in a fade, so
 * a follower nested deeper must be reached through its parent.
 */
#include "app/ScreenFollower.h"

#include "core/IFollowsScreen.h"
#include "core/IServiceModalWindow.h"
#include "core/ServiceLocator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"

namespace {

void follow(engine::Node* scene) {
    if (!scene) return;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<IFollowsScreen*>(child.get())) layer->followScreen();
}

}  // namespace

void ScreenFollower::onFrameSizeChanged() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // With no running scene the cast gives null and follow returns at once.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene)) {
        follow(fade->getInScene().get());
        follow(fade->getOutScene().get());
    } else {
        follow(scene);
    }
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->fitOpenWindowsToScreen();
}
