#pragma once

#include "game/IPanelWonScene.h"

// The points this pass earns, written as a decimal with the separator of
// the result layout ("12,00"), and the win fanfare.
class PanelAwardPoint final : public IPanelWonScene {
public:
    using IPanelWonScene::IPanelWonScene;

protected:
    engine::Node* createPanel(engine::Node& root) override;
};
