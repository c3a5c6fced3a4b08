/*
 * Sets up a root node anchored at its origin, with the window's size at construction.
 */
#include "engine/scene/Scene.h"

#include "engine/director/Director.h"

namespace engine {

std::shared_ptr<Scene> Scene::create() { return std::make_shared<Scene>(); }

Scene::Scene() {
    setAnchorPoint(Vec2::ZERO);
    setContentSize(Director::getInstance()->getWinSize());
}

}  // namespace engine
