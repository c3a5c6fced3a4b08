#pragma once

#include <memory>
#include <string>

#include "windows/IPlayerAnimationInModal.h"

namespace engine {
class Action;
}

// The picture of a bought tool springs up from its place and flies off:
// played over the tool's picture in the location store after a purchase.
class PlayerAnimationOfBuyInLocationStore final : public IPlayerAnimationInModal {
public:
    static constexpr float kStartScale = 0.4f;

    PlayerAnimationOfBuyInLocationStore(std::string picturePath, std::string nodeName)
        : picture_(std::move(picturePath)), nodeName_(std::move(nodeName)) {}

    std::string getNodeName() override { return nodeName_; }
    // A sprite of the picture at the node's position, in the node's parent,
    // that removes itself at the end of its flight.
    void playAnimation(engine::Node* node) override;

    // The flight both stores play on the copy of a bought tool's picture:
    // grow and rise, hold, fly to the parent's origin, vanish.
    static std::shared_ptr<engine::Action> createPurchaseFlight();

private:
    std::string picture_;
    std::string nodeName_;
};
