#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/IFollowsScreen.h"
#include "engine/scene/Layer.h"

namespace engine {
class Scene;
}

class IPanelWonScene;

// The result of a won game. Building it records the pass with the progress
// service (points, perhaps a star, and the award windows queued for the
// menu), so it is built once per win. The coins and points panels show the
// award computed before the pass is recorded; the star panels show the
// location after it. The panels are revealed one by one and the button
// leads back to the menu; nothing here returns to the game.
class WonScene : public engine::Layer, public IFollowsScreen {
public:
    static std::shared_ptr<engine::Scene> createScene();

    // `leave` is what the menu button does; the default goes to the menu.
    explicit WonScene(std::function<void()> leave = {});
    bool init() override;
    const char* kindName() const override { return "WonScene"; }

    // After a resize: centred on the screen again.
    void followScreen() override;

    // Replaces the game or result scene by a new menu scene.
    static void goMenu();

private:
    std::vector<std::shared_ptr<IPanelWonScene>> firstPanels_;
    std::vector<std::shared_ptr<IPanelWonScene>> secondPanels_;
    std::function<void()> leave_;
};
