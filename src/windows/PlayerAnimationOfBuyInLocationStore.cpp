/*
 * Creates the flight of a bought tool's picture and plays it on a new sprite placed over a given
 * node. The sprite joins the node's parent, so the node's position can be used unchanged.
 */
#include "windows/PlayerAnimationOfBuyInLocationStore.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/scene/Sprite.h"

namespace {
constexpr float kGrownScale = 0.7f;
constexpr float kGrowTime = 0.5f;
constexpr float kRise = 20.f;
constexpr float kHoldTime = 0.01f;
constexpr float kFlightTime = 0.5f;
}  // namespace

std::shared_ptr<engine::Action> PlayerAnimationOfBuyInLocationStore::createPurchaseFlight() {
    using namespace engine;
    // Lasts 0.5 + 0.01 + 0.5 = 1.01 seconds. The second ScaleTo aims at the scale already reached
    // and so acts as the pause; RemoveSelf must stay last, or the flight is cut short.
    return Sequence::create({Spawn::create({ScaleTo::create(kGrowTime, kGrownScale),
                                            MoveBy::create(kGrowTime, Vec2(0.f, kRise))}),
                             ScaleTo::create(kHoldTime, kGrownScale), MoveTo::create(kFlightTime, Vec2(0.f, 0.f)),
                             RemoveSelf::create()});
}

void PlayerAnimationOfBuyInLocationStore::playAnimation(engine::Node* node) {
    if (!node || !node->getParent()) return;
    auto sprite = engine::Sprite::create(picture_);
    if (!sprite) return;  // the sprite already logged the picture it could not read
    sprite->setScale(kStartScale);
    sprite->setPosition(node->getPosition());
    node->getParent()->addChild(sprite);
    sprite->runAction(createPurchaseFlight());
}
