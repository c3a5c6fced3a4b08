#include "tools/ScriptGameAids.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "app/HelloWorld.h"
#include "app/MenuScene.h"
#include "pack/DataGame.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Widget.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/GameAreaView.h"
#include "game/SpriteView.h"
#include "game/WonScene.h"
#include "menu/HelperMenuPanel.h"
#include "menu/MenuSession.h"

namespace {

bool touchable(const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
    return widget && widget->isTouchEnabled() && node.isVisibleInHierarchy() && node.isRunning();
}

engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f});
}

// The first match from the top of the drawing down: children of a higher z
// (an open window over the scene, an overlay over both) before those of a
// lower one, and among children of the same z the one that comes first, so
// that "btn_buy" is a window's first buy button, not its last.
const engine::Node* findTopmost(const engine::Node& node, const std::function<bool(const engine::Node&)>& match) {
    if (!node.isVisible()) return nullptr;
    if (match(node)) return &node;
    const auto& children = node.getChildren();  // kept in ascending z, stable
    size_t end = children.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && children[begin - 1]->getLocalZOrder() == children[end - 1]->getLocalZOrder()) --begin;
        for (size_t i = begin; i < end; ++i)
            if (const engine::Node* found = findTopmost(*children[i], match)) return found;
        end = begin;
    }
    return nullptr;
}

// The touchable widget a touch at `p` reaches first, as the dispatcher asks
// them: the one drawn on top (later siblings over earlier ones, children
// over their parent).
const engine::Node* widgetAt(const engine::Node& node, const engine::Vec2& p) {
    if (!node.isVisible()) return nullptr;
    const auto& children = node.getChildren();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const engine::Node* hit = widgetAt(**it, p)) return hit;
    if (touchable(node)) {
        const engine::Size size = node.getContentSize();
        const engine::Vec2 local = node.convertToNodeSpace(p);
        if (engine::Rect{0.f, 0.f, size.width, size.height}.containsPoint(local)) return &node;
    }
    return nullptr;
}

engine::Scene* runningScene(std::string& error) {
    engine::Scene* scene = engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
    if (!scene) error = "no scene is running";
    return scene;
}

// The scene the player is in: during a fade, the one it leads to.
engine::Scene* currentScene() {
    if (!engine::Director::hasInstance()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene); fade && fade->getInScene())
        scene = fade->getInScene().get();
    return scene;
}

template <typename T>
T* layerOf() {
    engine::Scene* scene = currentScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

engine::Rect worldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2{0.f, 0.f});
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2{size.width, size.height});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// The view of the running game, or nullptr with a reason.
GameAreaView* runningView(std::string& error) {
    HelloWorld* game = ScriptGameAids::runningGame();
    if (!game) {
        error = "no game is running (the scene is " + ScriptGameAids::sceneKind() + ")";
        return nullptr;
    }
    if (!game->getView() || !game->getFrame()) {
        error = "the game is still loading";
        return nullptr;
    }
    return game->getView().get();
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
        // Say why a node of that name does not count: it helps fix the script.
        std::function<const engine::Node*(const engine::Node&)> any = [&](const engine::Node& n) -> const engine::Node* {
            if (n.getName() == name) return &n;
            for (const auto& c : n.getChildren())
                if (const engine::Node* f = any(*c)) return f;
            return nullptr;
        };
        if (const engine::Node* other = any(*scene)) {
            const auto* widget = dynamic_cast<const engine::ui::Widget*>(other);
            error += std::string(" (there is a ") + other->kindName() + " of that name, but it is " +
                     (!widget                          ? "not a widget"
                      : !widget->isTouchEnabled()      ? "not touch-enabled"
                      : !other->isVisibleInHierarchy() ? "hidden"
                                                       : "not running") +
                     ")";
        }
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

HelloWorld* runningGame() { return layerOf<HelloWorld>(); }

MenuScene* runningMenu() { return layerOf<MenuScene>(); }

std::string sceneKind() {
    engine::Scene* scene = currentScene();
    if (!scene) return "none";
    for (const auto& child : scene->getChildren()) {
        if (auto* menu = dynamic_cast<MenuScene*>(child.get())) return menu->getMenuLayout() ? "menu" : "loading";
        if (auto* game = dynamic_cast<HelloWorld*>(child.get())) return game->getView() ? "game" : "loading";
        if (dynamic_cast<WonScene*>(child.get())) return "won";
    }
    return scene->kindName();
}

bool nextListedObject(engine::Vec2& out, std::string& error) {
    GameAreaView* view = runningView(error);
    if (!view) return false;
    // The listed object in the first cell of the panel.
    SpriteView* next = nullptr;
    int cell = 0;
    for (const auto& v : view->getObjectViews()) {
        auto* object = dynamic_cast<SpriteView*>(v.get());
        if (!object || !object->isActive() || !object->getButton()) continue;
        const int at = object->getInterfaceEqual()->getNumInGrid();
        if (!next || at < cell) {
            next = object;
            cell = at;
        }
    }
    if (!next) {
        error = "the panel lists no object to find";
        return false;
    }
    // Its centre, or the point nearest to it where no other object lies
    // over it, inside the part of the picture on screen.
    const engine::Node& button = *next->getButton();
    const engine::Rect frame = worldRect(*runningGame()->getFrame());
    const engine::Size size = button.getContentSize();
    constexpr int kSteps = 8;
    for (int ring = 0; ring <= kSteps / 2; ++ring) {
        for (int row = 0; row <= kSteps; ++row) {
            for (int column = 0; column <= kSteps; ++column) {
                if (std::max(std::abs(column - kSteps / 2), std::abs(row - kSteps / 2)) != ring) continue;
                const engine::Vec2 p = button.convertToWorldSpace(
                    engine::Vec2{size.width * (0.5f + static_cast<float>(column)) / (kSteps + 1),
                                 size.height * (0.5f + static_cast<float>(row)) / (kSteps + 1)});
                if (!frame.containsPoint(p) || widgetAt(*currentScene(), p) != &button) continue;
                out = p;
                return true;
            }
        }
    }
    error = "the next object, '" + next->getName() + "', is covered or lies outside the part of the picture on screen";
    return false;
}

bool emptySpotOnPicture(engine::Vec2& out, std::string& error) {
    GameAreaView* view = runningView(error);
    if (!view) return false;
    std::vector<engine::Rect> objects;
    for (const auto& v : view->getObjectViews())
        if (auto* object = dynamic_cast<SpriteView*>(v.get()); object && object->getButton())
            objects.push_back(worldRect(*object->getButton()));
    const engine::Rect frame = worldRect(*runningGame()->getFrame());
    engine::Scene* scene = currentScene();
    // A grid over the picture on screen, from its middle outwards, keeping
    // a finger's width clear of the objects and of every widget drawn over
    // the picture (a tap at an edge is a matter of rounding).
    constexpr float kClearance = 24.f;
    auto inflated = [](engine::Rect r) {
        return engine::Rect{r.origin.x - kClearance, r.origin.y - kClearance, r.size.width + 2 * kClearance,
                            r.size.height + 2 * kClearance};
    };
    for (engine::Rect& r : objects) r = inflated(r);
    constexpr int kColumns = 24, kRows = 12;
    for (int ring = 0; ring <= kColumns / 2; ++ring) {
        for (int row = 1; row < kRows; ++row) {
            for (int column = 1; column < kColumns; ++column) {
                if (std::max(std::abs(column - kColumns / 2), std::abs(row - kRows / 2)) != ring) continue;
                const engine::Vec2 p{frame.origin.x + frame.size.width * static_cast<float>(column) / kColumns,
                                     frame.origin.y + frame.size.height * static_cast<float>(row) / kRows};
                bool clear = true;
                for (const engine::Rect& r : objects) clear = clear && !r.containsPoint(p);
                if (!clear) continue;
                const engine::Node* widget = findTopmost(*scene, [&](const engine::Node& n) {
                    return touchable(n) && inflated(worldRect(n)).containsPoint(p);
                });
                if (widget || widgetAt(*scene, p)) continue;
                out = p;
                return true;
            }
        }
    }
    error = "no spot of the picture is clear of objects";
    return false;
}

bool menuPanelButton(const std::string& id, MenuPanelTarget& out, std::string& error) {
    MenuScene* menu = runningMenu();
    if (!menu || !menu->getSession() || !menu->getSession()->getListView()) {
        error = "the menu is not shown (the scene is " + sceneKind() + ")";
        return false;
    }
    engine::ui::ListView* list = menu->getSession()->getListView();
    // Each entry adds a spacer and then its panel to the list, in menu order.
    const auto& entries = DataGame::Instance()->getMenuItems();
    size_t entry = entries.size();
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i]->getId() == id) entry = i;
    const size_t index = entry * 2 + 1;
    if (entry == entries.size() || index >= list->getItems().size()) {
        error = "the menu list has no entry '" + id + "'";
        return false;
    }
    engine::Node* panel = list->getItem(index);
    const engine::Node* button = findTopmost(*panel, [](const engine::Node& n) {
        return n.getName() == HelperMenuPanel::kActionName && touchable(n);
    });
    if (!button)
        button = findTopmost(*panel, [](const engine::Node& n) {
            return n.getName() == HelperMenuPanel::kPictureName && touchable(n);
        });
    if (!button) {
        error = "the panel of '" + id + "' has no button to tap";
        return false;
    }
    out.button = centreOf(*button);
    // The part of the list on screen, less half a button on either side.
    const engine::Director* director = engine::Director::getInstance();
    const engine::Rect listRect = worldRect(*list);
    const float left = std::max(listRect.getMinX(), director->getVisibleOrigin().x);
    const float right = std::min(listRect.getMaxX(), director->getVisibleOrigin().x + director->getVisibleSize().width);
    const float half = worldRect(*button).size.width / 2.f + 8.f;
    out.shortBy = 0.f;
    if (out.button.x > right - half) out.shortBy = out.button.x - (right - half);
    if (out.button.x < left + half) out.shortBy = out.button.x - (left + half);
    out.wheelAt = engine::Vec2{(left + right) / 2.f, listRect.getMidY()};
    return true;
}

}  // namespace ScriptGameAids
