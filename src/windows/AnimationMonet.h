#pragma once

#include "windows/IAnimationModal.h"

// Coins and crystals fly to the node named "target" (or off to the bottom
// right when the layout has none) and fade out.
class AnimationMonet final : public IAnimationModal {
public:
    std::shared_ptr<engine::Action> getAnimationOpen(engine::Node* root) override;
    std::shared_ptr<engine::Action> getAnimationClose(engine::Node* root) override;
};
