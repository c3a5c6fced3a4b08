#pragma once

#include <memory>
#include <vector>

#include "game/IGameView.h"

namespace engine {
class Node;
class ShaderProgram;
class ShaderState;
}  // namespace engine

class CGridSystem;
class FirstGameGuide;
class IComponent;
class IGameController;
class PanZoomLayer;
class TimerView;

// The view of one play: one SpriteView per object of the location, the
// panel of objects to find, the clock, and every visible effect the
// controller asks for (the miss mark, the clock animation, the pointer's
// guide line, zooming). Entering it creates the game controller and starts
// the play.
//
// The nodes it is given belong to the game scene, which owns this view and
// so outlives it.
class GameAreaView : public IGameView, public std::enable_shared_from_this<GameAreaView> {
public:
    GameAreaView(engine::Node* locationNode, engine::Node* gameLayer, PanZoomLayer* panZoom, engine::Node* sceneRoot,
                 engine::Node* controlLayer);
    ~GameAreaView() override;

    void enter() override;
    void zoomIn() override;
    void zoomOut() override;
    void hideObject(const std::string&) override {}
    void highlightNode(const std::string&) override {}
    bool isVisibleNode(const std::string&) override { return true; }
    void showObject(const std::string&) override {}
    std::string getName() override { return "gameAreaView"; }
    void setPositionObject(const std::string&) override {}

    void setMode(TYPE_SPRITE_REPRESENTATION mode) override { mode_ = mode; }
    void setObjects(std::vector<SpriteRepresentation>&& objects) override { objects_ = std::move(objects); }
    void setTime(const std::string& text, bool urgent) override;
    void playAnimation(const std::string& nodeName, const std::string& layoutFile, bool loop) override;
    void highlightAnyActiveObject(const engine::Vec2& point) override;
    void showPenalty(const engine::Vec2& point, int seconds) override;
    void showPlayMode(const std::string& text) override;

    // Lays out the panel for the mode, makes the object views and queues
    // the objects to find for the panel.
    void initGrid();
    // After a resize: the panel's cells laid over what the screen now shows
    // of the panel, each keeping the object it lists.
    void followScreen();

    const std::shared_ptr<IGameController>& getController() const { return controller_; }
    const std::vector<std::shared_ptr<IView>>& getObjectViews() const { return views_; }
    const std::shared_ptr<CGridSystem>& getGrid() const { return grid_; }
    TYPE_SPRITE_REPRESENTATION getMode() const { return mode_; }
    // The first game's guide while it shows; nullptr otherwise.
    const std::shared_ptr<FirstGameGuide>& getGuide() const { return guide_; }

private:
    void explainPenaltyOnce();
    std::shared_ptr<CGridSystem> grid_;
    std::vector<std::shared_ptr<IView>> views_;
    std::vector<SpriteRepresentation> objects_;
    TYPE_SPRITE_REPRESENTATION mode_ = TYPE_SPRITE_REPRESENTATION::SPRITE;
    engine::Node* gameLayer_;
    engine::Node* controlLayer_;
    engine::Node* location_;
    std::shared_ptr<IGameController> controller_;
    PanZoomLayer* panZoom_;
    engine::Node* sceneRoot_;
    std::shared_ptr<TimerView> timer_;
    std::vector<std::shared_ptr<IComponent>> components_;
    std::shared_ptr<engine::ShaderProgram> program_;
    std::shared_ptr<engine::ShaderState> shaderState_;
    std::shared_ptr<FirstGameGuide> guide_;
};
