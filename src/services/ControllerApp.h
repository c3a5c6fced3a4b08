#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "services/PlayMode.h"

namespace engine {
class Scene;
}

class IStrategyBtn;

// How the objects to find are listed: 0 their picture, 1 their caption.
enum class TYPE_SPRITE_REPRESENTATION { SPRITE = 0, TEXT = 1 };

// Which part of the application is current, which location was chosen, and
// the commands waiting for the next scene.
class ControllerApp {
public:
    enum class StatusApp { MENU = 0, GAME = 1 };

    static ControllerApp* getInstance();

    // How the menu and the game scenes are made. The scenes sit above every
    // part that leaves one for the other, so the application registers them
    // at launch (tests that move between scenes do the same).
    struct SceneMakers {
        std::function<std::shared_ptr<engine::Scene>()> menu;
        std::function<std::shared_ptr<engine::Scene>()> game;
    };
    void setSceneMakers(SceneMakers makers) { makers_ = std::move(makers); }
    // A new scene of that kind; null, with an error logged, when none is
    // registered.
    std::shared_ptr<engine::Scene> makeMenuScene() const;
    std::shared_ptr<engine::Scene> makeGameScene() const;

    void goMenu();
    // Also takes the way to play from the player's settings: a game plays
    // by the mode chosen when it started, and its result shows that mode.
    void goGame(const std::string& id);
    PlayMode getPlayMode() const { return playMode_; }
    StatusApp getStatus() const { return status_; }
    const std::string& getIdLocation() const { return idLocation_; }
    void setSpriteRepresentation(TYPE_SPRITE_REPRESENTATION mode) { representation_ = mode; }
    TYPE_SPRITE_REPRESENTATION getSpriteRepresent() const { return representation_; }

    // Stops music, the running scene's actions and callbacks, closes every
    // window, then replaces the scene.
    void changeScene(std::shared_ptr<engine::Scene> scene);
    // Queues for the other status: during a game for the menu, and back.
    void addDeferedCommand(std::shared_ptr<IStrategyBtn> command);
    // Runs, oldest first, every command queued for the current status. In
    // the menu it first shows the award windows a killed run left waiting.
    void runDeferredCommand();

    size_t getCountDeferred(StatusApp status) const;

private:
    ControllerApp() = default;

    std::map<StatusApp, std::deque<std::shared_ptr<IStrategyBtn>>> deferred_;
    SceneMakers makers_;
    std::string idLocation_;
    StatusApp status_ = StatusApp::MENU;
    TYPE_SPRITE_REPRESENTATION representation_ = TYPE_SPRITE_REPRESENTATION::SPRITE;
    PlayMode playMode_ = PlayMode::NORMAL;
};
