#pragma once

#include <memory>
#include <vector>

#include "engine/core/Geometry.h"

class IComponent;
class IServiceModalWindow;
class IMenuItemPanel;
class MenuTimer;

namespace engine {
class EventListenerKeyboard;
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

// The controller of the menu scene. `init` builds the menu on the loaded
// "menu/menu.csb": one panel per menu entry in a horizontal list, the header
// counters and buttons, the energy countdown; then it runs what the last
// game left for the menu (award windows), lets the diary catch up and starts
// the music. Owned by the menu scene; the timer and the player data keep
// only weak references to its parts, so they drop out with it.
class MenuSession {
public:
    static constexpr const char* kBackgroundMusic = "music/menu/sea.mp3";

    MenuSession();
    ~MenuSession();
    MenuSession(const MenuSession&) = delete;
    MenuSession& operator=(const MenuSession&) = delete;

    void init(engine::Node* root);
    void createListView(engine::Node* root);
    // After a resize: the list spans the new screen from its left edge and
    // the countdown stands at its middle; the list keeps its place.
    void followScreen();

    engine::ui::ListView* getListView() const { return listView_; }
    const std::vector<std::shared_ptr<IMenuItemPanel>>& getPanels() const { return panels_; }
    const std::shared_ptr<MenuTimer>& getMenuTimer() const { return menuTimer_; }
    const std::vector<std::shared_ptr<IComponent>>& getComponents() const { return components_; }

private:
    void createPanels();
    void wireHeaderButtons(engine::Node* root);
    void listenForBack(engine::Node* root);
    static void askToQuit(IServiceModalWindow& modals);
    void placeListView();
    void restOnCards();

    engine::ui::ListView* listView_ = nullptr;
    float headerHeight_ = 0.f;
    engine::Size panelSize_;
    std::vector<std::shared_ptr<IMenuItemPanel>> panels_;
    std::shared_ptr<MenuTimer> menuTimer_;
    std::vector<std::shared_ptr<IComponent>> components_;
    std::shared_ptr<engine::EventListenerKeyboard> backKey_;
};
