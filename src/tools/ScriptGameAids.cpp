#include "tools/ScriptGameAids.h"

#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Widget.h"

namespace {

bool touchable(const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
    return widget && widget->isTouchEnabled() && node.isVisibleInHierarchy() && node.isRunning();
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f});
}

// Top of the drawing first: later children (higher z) before earlier ones,
// a node's children before the node.
const engine::Node* findTopmost(const engine::Node& node, const std::function<bool(const engine::Node&)>& match) {
    if (!node.isVisible()) return nullptr;
    const auto& children = node.getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const engine::Node* found = findTopmost(**it, match)) return found;
    return match(node) ? &node : nullptr;
}

engine::Scene* runningScene(std::string& error) {
    engine::Scene* scene = engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
    if (!scene) error = "no scene is running";
    return scene;
}

}  // namespace

namespace ScriptGameAids {

bool nodeCentre(const std::string& name, engine::Vec2& out, std::string& error) {
    engine::Scene* scene = runningScene(error);
    if (!scene) return false;
    const engine::Node* node =
        findTopmost(*scene, [&](const engine::Node& n) { return n.getName() == name && touchable(n); });
    if (!node) {
        error = "no visible, touch-enabled node named '" + name + "' in the running scene or an open window";
        return false;
    }
    out = centreOf(*node);
    return true;
}

bool buttonTitled(const std::string& title, engine::Vec2& out, std::string& error) {
    engine::Scene* scene = runningScene(error);
    if (!scene) return false;
    const engine::Node* node = findTopmost(*scene, [&](const engine::Node& n) {
        const auto* button = dynamic_cast<const engine::ui::Button*>(&n);
        return button && button->getTitleText() == title && touchable(n);
    });
    if (!node) {
        error = "no visible button titled '" + title + "'";
        return false;
    }
    out = centreOf(*node);
    return true;
}

bool nextListedObject(engine::Vec2&, std::string& error) {
    error = "no game is running";
    return false;
}

bool emptySpotOnPicture(engine::Vec2&, std::string& error) {
    error = "no game is running";
    return false;
}

bool menuPanelButton(const std::string& id, engine::Vec2&, std::string& error) {
    error = "the menu list has no entry '" + id + "'";
    return false;
}

}  // namespace ScriptGameAids
