#pragma once

#include "windows/IAnimationModal.h"

// Energy rises to the top left, where the energy counter is, and fades out.
class AnimationEnergy final : public IAnimationModal {
public:
    std::shared_ptr<engine::Action> getAnimationOpen(engine::Node* root) override;
    std::shared_ptr<engine::Action> getAnimationClose(engine::Node* root) override;
};
