/*
 * Supplies only a closing action, which carries the reward to its destination and then fades it
 * out; the window closes on its timer.
 */
#include "windows/AnimationMonet.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "windows/HelperBaseModalLayer.h"

std::shared_ptr<engine::Action> AnimationMonet::getAnimationOpen(engine::Node*) { return nullptr; }

std::shared_ptr<engine::Action> AnimationMonet::getAnimationClose(engine::Node* root) {
    if (!root) return nullptr;
    const float t = HelperBaseModalLayer::rewardAnimationTime();
    // Fallback when no "target" child exists: a root of 200 by 100 moves to (200, -100).
    engine::Vec2 destination{root->getContentSize().width, -root->getContentSize().height};
    if (engine::Node* target = root->getChildByName("target")) destination = target->getPosition();
    return engine::Sequence::create({
        engine::MoveTo::create(0.9f * t, destination),
        engine::FadeOut::create(0.1f * t),
    });
}
