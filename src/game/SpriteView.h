#pragma once

#include <memory>
#include <string>

#include "services/ControllerApp.h"
#include "game/IView.h"
#include "game/SpriteRepresentation.h"

namespace engine {
class Node;
class Sprite;
class ShaderProgram;
class ShaderState;
namespace ui {
class Button;
}
}  // namespace engine

class CInterfaceEqualSprite;
class IController;
class IDescriberGrid;

// The view of one object of the location: it binds the object's button in
// the location layout, places it for this play, reports releases on it to
// the controller, hides it when it is found and outlines it when the
// pointer shows it. Its panel entry decides when it can be found: only
// while the entry is listed in a cell.
class SpriteView : public IView, public std::enable_shared_from_this<SpriteView> {
public:
    SpriteView(engine::Node* locationNode, engine::Node* gameLayer, const std::shared_ptr<IDescriberGrid>& grid,
               TYPE_SPRITE_REPRESENTATION mode, SpriteRepresentation representation,
               std::shared_ptr<IController> controller, SpriteDto placement,
               std::shared_ptr<engine::ShaderState> shaderState, std::shared_ptr<engine::ShaderProgram> program,
               bool active);
    ~SpriteView() override;

    void enter() override;
    void zoomIn() override {}
    void zoomOut() override {}
    void hide() override;
    void hideObject(const std::string& name) override;
    void highlightNode(const std::string&) override {}
    bool isVisibleNode(const std::string& name) override;
    void showObject(const std::string& name) override;
    std::string getName() override;
    void setPositionObject(const std::string& name) override;
    bool isActive() override;
    void highlightThisNode() override { activeSprite(); }
    engine::Vec2 getPosition() override;

    void activeSprite();
    void deActiveSprite();
    const std::shared_ptr<CInterfaceEqualSprite>& getInterfaceEqual() const { return panelItem_; }
    engine::ui::Button* getButton() const { return button_; }
    engine::Sprite* getHighlight() const { return highlight_.get(); }
    bool isObjectToFind() const { return active_; }

private:
    std::shared_ptr<IController> controller_;
    engine::Node* location_;
    // Owned by the location layout, which outlives every object view.
    engine::ui::Button* button_ = nullptr;
    std::shared_ptr<engine::Sprite> highlight_;
    std::shared_ptr<CInterfaceEqualSprite> panelItem_;
    std::shared_ptr<engine::ShaderState> shaderState_;
    std::shared_ptr<engine::ShaderProgram> program_;
    SpriteDto placement_;
    SpriteRepresentation representation_;
    bool active_;
};
