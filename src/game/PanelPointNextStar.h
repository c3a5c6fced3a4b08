#pragma once

#include "game/IPanelWonScene.h"

// How many points the location still needs for its next star.
class PanelPointNextStar final : public IPanelWonScene {
public:
    using IPanelWonScene::IPanelWonScene;

protected:
    engine::Node* createPanel(engine::Node& root) override;
};
