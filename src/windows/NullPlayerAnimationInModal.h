/*
 * An animation that returns an empty node name and plays nothing.
 */
#pragma once

#include "windows/IPlayerAnimationInModal.h"

class NullPlayerAnimationInModal final : public IPlayerAnimationInModal {
public:
    std::string getNodeName() override { return {}; }
    void playAnimation(engine::Node*) override {}
};
