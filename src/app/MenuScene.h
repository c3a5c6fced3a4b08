#pragma once

#include <memory>

#include "core/IFollowsScreen.h"
#include "engine/scene/Layer.h"
#include "services/IListenerSettings.h"

namespace engine {
class Scene;
}

class MenuSession;

namespace engine {
class TexturePrefetch;
}

// The menu scene: a loading screen, then after a short delay the menu
// layout. Initialising it makes the menu the current part of the game.
// When the player changes the language the menu is built again at once in
// the new one (the windows over it stay as they are).
class MenuScene : public engine::Layer, public IFollowsScreen, public IListenerSettings {
public:
    static constexpr float kContentDelay = 1.4f;
    static constexpr const char* kContentKey = "menu_content";
    static constexpr const char* kSecondKey = "menu_second";

    // A new scene holding one new menu layer, centred on the frame.
    static std::shared_ptr<engine::Scene> createScene();
    bool init() override;
    const char* kindName() const override { return "MenuScene"; }

    // The menu layout once the content step ran (nullptr before); it shows
    // from the frame after that step.
    engine::Node* getMenuLayout() const { return menu_; }
    bool isMenuShown() const { return menu_ && menu_->isVisible(); }
    // The menu's controller once the content step ran (nullptr before).
    MenuSession* getSession() const { return session_.get(); }

    // After a resize: centred on the screen again, the list and the
    // countdown placed for its new shape.
    void followScreen() override;
    void onLanguageChanged() override;

private:
    void initContent();
    void buildMenu();

    engine::Node* menu_ = nullptr;
    std::shared_ptr<MenuSession> session_;
    // The content's pictures, decoded while the loading screen shows.
    std::shared_ptr<engine::TexturePrefetch> prefetch_;
};
