#pragma once

#include <memory>

#include "core/GameFacts.h"
#include "game/IPanelWonScene.h"

namespace engine {
class ShaderProgram;
}

// The location's five star places: full stars for the stars it has, the
// next one partly open by the share of its points already earned, closed
// stars for the rest.
class PanelWonStar final : public IPanelWonScene {
public:
    using IPanelWonScene::IPanelWonScene;

    static constexpr int kStarPlaces = facts::kMaxStarsPerLocation;

protected:
    engine::Node* createPanel(engine::Node& root) override;

private:
    std::shared_ptr<engine::ShaderProgram> program_;
};
