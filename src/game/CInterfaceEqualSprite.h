#pragma once

#include <memory>

#include "services/ControllerApp.h"
#include "game/IItemGrid.h"
#include "game/SpriteRepresentation.h"

namespace engine {
class Node;
}

class IDescriberGrid;

// The panel entry of one object: its silhouette or its translated caption.
// Created invisible and inactive with no cell; the grid gives it a cell,
// and while it holds one (and its object is not found) it is active, which
// is when its object can be found.
class CInterfaceEqualSprite : public IItemGrid {
public:
    static constexpr const char* kFont = "AmericanTypewriter";
    static constexpr float kFontSize = 32.f;

    CInterfaceEqualSprite(engine::Node* parentLayer, SpriteRepresentation representation);

    void setActive(bool active) override { active_ = active; }
    void setNumInGrid(int index) override { numInGrid_ = index; }
    void setVisible() override;
    std::shared_ptr<engine::Node> getContent() override { return content_; }

    // Builds the content for the mode and adds it, hidden, to the layer.
    void init(TYPE_SPRITE_REPRESENTATION mode);
    void attachDescriber(const std::shared_ptr<IDescriberGrid>& describer) { describer_ = describer; }
    bool isActive() const { return active_; }
    int getNumInGrid() const { return numInGrid_; }
    // The object was found: the entry fades away and hands its cell back.
    void clickOnSceneEqual();
    void fadeOut();
    void hide() { fadeOut(); }
    void setInvisible();
    void fadeIn() { setVisible(); }
    void initRestart();

private:
    std::shared_ptr<engine::Node> content_;
    int numInGrid_ = -1;
    engine::Node* parent_;
    bool active_ = false;
    SpriteRepresentation representation_;
    std::weak_ptr<IDescriberGrid> describer_;
};
