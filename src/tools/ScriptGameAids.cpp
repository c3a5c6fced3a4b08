#include "tools/ScriptGameAids.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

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
#include "game/PanZoomLayer.h"
#include "game/SpriteView.h"
#include "game/WonScene.h"
#include "menu/HelperMenuPanel.h"
#include "menu/MenuSession.h"
#include "windows/CacheModalWindows.h"
#include "windows/ModalLayer.h"

namespace {

// nodeCentre() names these same conditions when it explains why a node was turned down, so a
// change here needs one there too. A node that is not a widget fails the cast and is no target,
// whatever its name.
bool touchable(const engine::Node& node) {
    const auto* widget = dynamic_cast<const engine::ui::Widget*>(&node);
    return widget && widget->isTouchEnabled() && node.isVisibleInHierarchy() && node.isRunning();
}

// Going through the node's own transform takes scale, rotation and anchor into account: a 200 by
// 80 button gives the local point (100, 40), which is then converted.
engine::Vec2 centreOf(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    return node.convertToWorldSpace(engine::Vec2{size.width / 2.f, size.height / 2.f});
}

// The first match from the top of the drawing down: children of a higher z
// (an open window over the scene, an overlay over both) before those of a
// lower one, and among children of the same z the one that comes first, so
// that "btn_buy" is a window's first buy button, not its last.
const engine::Node* findTopmost(const engine::Node& node, const std::function<bool(const engine::Node&)>& match) {
    // A hidden node cuts off its whole subtree, since a child's own flag may still say visible
    // under a hidden parent.
    if (!node.isVisible()) return nullptr;
    // The node is tested before its children, so of two nested matches the outer one wins;
    // widgetAt() goes the other way round.
    if (match(node)) return &node;
    const auto& children = node.getChildren();  // kept in ascending z, stable
    // Runs of equal z are taken from the back, and each is read forwards. With z values 0, 0, 5,
    // 5, 5 the first run is [2, 5) and the second [0, 2).
    size_t end = children.size();
    while (end > 0) {
        size_t begin = end - 1;
        while (begin > 0 && children[begin - 1]->getLocalZOrder() == children[end - 1]->getLocalZOrder()) --begin;
        for (size_t i = begin; i < end; ++i)
            if (const engine::Node* found = findTopmost(*children[i], match)) return found;
        // `begin` is at least one below `end`, so the loop comes to its end.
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
    // Plain reverse order, without the grouping by z of findTopmost(): among siblings of the same
    // z the last one drawn has to win here. The parent's bounds are not asked first, so a child
    // that sticks out of its parent can still be hit.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (const engine::Node* hit = widgetAt(**it, p)) return hit;
    if (touchable(node)) {
        const engine::Size size = node.getContentSize();
        // Testing in the node's own space means that a rotated or scaled widget is hit by its real
        // outline, not by a box around it.
        const engine::Vec2 local = node.convertToNodeSpace(p);
        if (engine::Rect{0.f, 0.f, size.width, size.height}.containsPoint(local)) return &node;
    }
    return nullptr;
}

// During a fade this is the transition itself, unlike in currentScene(), so a search from here
// covers whatever hangs below the transition.
engine::Scene* runningScene(std::string& error) {
    engine::Scene* scene = engine::Director::hasInstance() ? engine::Director::getInstance()->getRunningScene() : nullptr;
    if (!scene) error = "no scene is running";
    return scene;
}

// The scene the player is in: during a fade, the one it leads to.
engine::Scene* currentScene() {
    if (!engine::Director::hasInstance()) return nullptr;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    // A fade without an incoming scene is returned as it is, so the result is null only when there
    // is no director or no running scene.
    if (auto* fade = dynamic_cast<engine::TransitionFade*>(scene); fade && fade->getInScene())
        scene = fade->getInScene().get();
    return scene;
}

// Looks at the scene's direct children only and takes the first of type T. The pointer is borrowed
// from the child list and must not be kept across frames, as a scene change can end its life.
template <typename T>
T* layerOf() {
    engine::Scene* scene = currentScene();
    if (!scene) return nullptr;
    for (const auto& child : scene->getChildren())
        if (auto* layer = dynamic_cast<T*>(child.get())) return layer;
    return nullptr;
}

// Two opposite corners are enough as long as the node is not rotated; min and abs keep the size
// positive when it is mirrored.
engine::Rect worldRect(const engine::Node& node) {
    const engine::Size size = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace(engine::Vec2{0.f, 0.f});
    const engine::Vec2 b = node.convertToWorldSpace(engine::Vec2{size.width, size.height});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

// What the window shows of the design area, in world space.
engine::Rect screenRect() {
    const engine::Director* director = engine::Director::getInstance();
    return engine::Rect{director->getVisibleOrigin(), director->getVisibleSize()};
}

// The common part of two rectangles; an empty one when they do not meet.
engine::Rect common(const engine::Rect& a, const engine::Rect& b) {
    const float x0 = std::max(a.getMinX(), b.getMinX()), x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y0 = std::max(a.getMinY(), b.getMinY()), y1 = std::min(a.getMaxY(), b.getMaxY());
    return engine::Rect{x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

bool isEmpty(const engine::Rect& r) { return r.size.width <= 0.f || r.size.height <= 0.f; }

// The middle of the part of `node` the window shows, or false with why not.
bool shownCentre(const engine::Node& node, const std::string& what, engine::Vec2& out, std::string& error) {
    const engine::Rect box = worldRect(node);
    const engine::Rect shown = common(box, screenRect());
    if (isEmpty(shown)) {
        error = what + " lies off the screen (at x " + std::to_string(static_cast<int>(box.getMinX())) + " to " +
                std::to_string(static_cast<int>(box.getMaxX())) + ", y " +
                std::to_string(static_cast<int>(box.getMinY())) + " to " +
                std::to_string(static_cast<int>(box.getMaxY())) + "; the window shows x 0 to " +
                std::to_string(static_cast<int>(screenRect().getMaxX())) + ")";
        return false;
    }
    out = engine::Vec2{shown.getMidX(), shown.getMidY()};
    return true;
}

// The part of the game frame the window shows: where the picture is seen.
engine::Rect shownPicture(const HelloWorld& game) { return common(worldRect(*game.getFrame()), screenRect()); }

// The view of the running game, or nullptr with a reason.
GameAreaView* runningView(std::string& error) {
    HelloWorld* game = ScriptGameAids::runningGame();
    if (!game) {
        error = "no game is running (the scene is " + ScriptGameAids::sceneKind() + ")";
        return nullptr;
    }
    // The layer exists before its view and frame do. Callers rely on this check when they
    // dereference getFrame() without one of their own.
    if (!game->getView() || !game->getFrame()) {
        error = "the game is still loading";
        return nullptr;
    }
    return game->getView().get();
}

// Whether `a` is drawn after `b`: below their nearest common ancestor, the
// child that leads to `a` comes later (children are kept in drawing order).
bool drawnAfter(const engine::Node& a, const engine::Node& b) {
    std::vector<const engine::Node*> up;
    for (const engine::Node* n = &b; n; n = n->getParent()) up.push_back(n);
    const engine::Node* below = &a;
    for (const engine::Node* n = a.getParent(); n; below = n, n = n->getParent()) {
        const auto at = std::find(up.begin(), up.end(), n);
        if (at == up.end()) continue;
        if (at == up.begin()) return false;  // b is an ancestor of a
        const engine::Node* other = *(at - 1);
        const auto& children = n->getChildren();
        const auto index = [&](const engine::Node* child) {
            return std::find_if(children.begin(), children.end(), [&](const auto& c) { return c.get() == child; });
        };
        return index(below) > index(other);
    }
    return false;
}

// A target under an open window is not the script's to tap: a window that
// takes every touch is over it, and a tap there would close or miss the
// window instead. False, with the window named, when one covers `target`.
bool notCovered(const engine::Node& target, const std::string& what, std::string& error) {
    auto* windows = CacheModalWindows::getInstance();
    for (const std::string& id : windows->getOpenedIds()) {
        auto window = windows->getWindow(id);
        const engine::Node* root = window ? window->getNode() : nullptr;
        if (!root || !window->isSwallowTouch() || !root->isRunning() || !root->isVisibleInHierarchy()) continue;
        bool inside = false;
        for (const engine::Node* n = &target; n && !inside; n = n->getParent()) inside = n == root;
        if (inside || !drawnAfter(*root, target)) continue;
        error = what + " is covered by the open window \"" + id +
                "\", which takes every touch; close it first (tap X Y taps the window itself)";
        return false;
    }
    return true;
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
    if (!notCovered(*node, "the node '" + name + "'", error)) return false;
    return shownCentre(*node, "the node '" + name + "'", out, error);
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
    if (!notCovered(*node, "the button titled '" + title + "'", error)) return false;
    return shownCentre(*node, "the button titled '" + title + "'", out, error);
}

HelloWorld* runningGame() { return layerOf<HelloWorld>(); }

MenuScene* runningMenu() { return layerOf<MenuScene>(); }

// The first child that is one of the game's layers decides. A menu without its layout or a game
// without its view counts as "loading", so "menu" and "game" mean that this part has been built.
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

namespace {

// A point of the object's button where a tap reaches it (no other object or
// control over it), inside `area`: its centre, or the nearest such point.
bool pointOnButton(const engine::Node& button, const engine::Rect& area, engine::Vec2& out) {
    const engine::Size size = button.getContentSize();
    constexpr int kSteps = 8;
    for (int ring = 0; ring <= kSteps / 2; ++ring) {
        for (int row = 0; row <= kSteps; ++row) {
            for (int column = 0; column <= kSteps; ++column) {
                if (std::max(std::abs(column - kSteps / 2), std::abs(row - kSteps / 2)) != ring) continue;
                const engine::Vec2 p = button.convertToWorldSpace(
                    engine::Vec2{size.width * (0.5f + static_cast<float>(column)) / (kSteps + 1),
                                 size.height * (0.5f + static_cast<float>(row)) / (kSteps + 1)});
                if (!area.containsPoint(p) || widgetAt(*currentScene(), p) != &button) continue;
                out = p;
                return true;
            }
        }
    }
    return false;
}

// Where a finger may start a drag of `by` over the picture: on no widget
// (an object or a control would take the touch), with the whole drag on
// the shown picture. The points nearest the middle come first.
bool dragStart(const engine::Rect& picture, const engine::Vec2& by, engine::Vec2& out) {
    constexpr float kEdge = 16.f;
    const engine::Rect room{picture.getMinX() + kEdge + std::max(0.f, -by.x),
                            picture.getMinY() + kEdge + std::max(0.f, -by.y),
                            picture.size.width - 2 * kEdge - std::abs(by.x),
                            picture.size.height - 2 * kEdge - std::abs(by.y)};
    if (room.size.width < 0.f || room.size.height < 0.f) return false;
    constexpr int kColumns = 24, kRows = 12;
    for (int ring = 0; ring <= kColumns / 2; ++ring) {
        for (int row = 0; row <= kRows; ++row) {
            for (int column = 0; column <= kColumns; ++column) {
                if (std::max(std::abs(column - kColumns / 2), std::abs(row - kRows / 2)) != ring) continue;
                const engine::Vec2 p{room.origin.x + room.size.width * static_cast<float>(column) / kColumns,
                                     room.origin.y + room.size.height * static_cast<float>(row) / kRows};
                if (widgetAt(*currentScene(), p)) continue;
                out = p;
                return true;
            }
        }
    }
    return false;
}

}  // namespace

bool nextListedObject(NextObject& out, std::string& error) {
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
    out = NextObject{};
    out.name = next->getName();
    const engine::Node& button = *next->getButton();
    HelloWorld& game = *runningGame();
    const engine::Rect picture = shownPicture(game);
    const engine::Rect box = worldRect(button);
    // A little rounding at an edge does not call for a drag.
    constexpr float kSlack = 0.5f;
    const bool onScreen = box.getMinX() >= picture.getMinX() - kSlack && box.getMaxX() <= picture.getMaxX() + kSlack &&
                          box.getMinY() >= picture.getMinY() - kSlack && box.getMaxY() <= picture.getMaxY() + kSlack;
    if (onScreen && pointOnButton(button, picture, out.tapAt)) return true;

    // Off the screen, or covered where it stands: the layer's rule says
    // where the picture must go, and a drag takes it there as a finger
    // would (as far as one drag over the screen reaches).
    PanZoomLayer* layer = game.getPanZoomLayer();
    const reach::Showing to = layer ? layer->showing(box) : reach::Showing{};
    const engine::Node* parent = layer ? layer->getParent() : nullptr;
    if (!layer || !parent || !to.inView) {
        error = "the next object, '" + next->getName() + "', cannot be brought into view on this screen (it lies at x " +
                std::to_string(static_cast<int>(box.getMinX())) + " to " + std::to_string(static_cast<int>(box.getMaxX())) +
                ", the picture shows x " + std::to_string(static_cast<int>(picture.getMinX())) + " to " +
                std::to_string(static_cast<int>(picture.getMaxX())) + " and pans no further)";
        return false;
    }
    engine::Vec2 by = parent->convertToWorldSpace(to.position) - parent->convertToWorldSpace(layer->getPosition());
    if (by.length() < kSlack) {
        error = "the next object, '" + next->getName() + "', is covered where the picture can show it";
        return false;
    }
    // One drag spans at most the shown picture less a margin.
    const float most = std::max(0.f, picture.size.width - 64.f), mostY = std::max(0.f, picture.size.height - 64.f);
    by.x = std::clamp(by.x, -most, most);
    by.y = std::clamp(by.y, -mostY, mostY);
    if (!dragStart(picture, by, out.dragFrom)) {
        error = "no free spot of the picture to drag '" + next->getName() + "' into view from";
        return false;
    }
    out.drag = true;
    out.dragTo = out.dragFrom + by;
    return true;
}

bool emptySpotOnPicture(engine::Vec2& out, std::string& error) {
    GameAreaView* view = runningView(error);
    if (!view) return false;
    std::vector<engine::Rect> objects;
    for (const auto& v : view->getObjectViews())
        if (auto* object = dynamic_cast<SpriteView*>(v.get()); object && object->getButton())
            objects.push_back(worldRect(*object->getButton()));
    const engine::Rect frame = shownPicture(*runningGame());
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
    if (!notCovered(*button, "the panel of '" + id + "'", error)) return false;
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
