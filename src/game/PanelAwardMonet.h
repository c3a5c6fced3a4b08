#pragma once

#include "game/IPanelWonScene.h"

// The coins this pass pays.
class PanelAwardMonet final : public IPanelWonScene {
public:
    using IPanelWonScene::IPanelWonScene;

protected:
    engine::Node* createPanel(engine::Node& root) override;
};
