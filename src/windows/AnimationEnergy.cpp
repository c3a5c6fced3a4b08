/*
 * Supplies only a closing action, so a window using it gets no opening animation and closes on its
 * timer.
 */
#include "windows/AnimationEnergy.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "windows/HelperBaseModalLayer.h"

std::shared_ptr<engine::Action> AnimationEnergy::getAnimationOpen(engine::Node*) { return nullptr; }

std::shared_ptr<engine::Action> AnimationEnergy::getAnimationClose(engine::Node* root) {
    if (!root) return nullptr;
    const float t = HelperBaseModalLayer::rewardAnimationTime();
    // Move and fade run in turn, 0.9 and 0.1 of t, so together they last t.
    return engine::Sequence::create({
        engine::MoveTo::create(0.9f * t, engine::Vec2{0.f, root->getContentSize().height}),
        engine::FadeOut::create(0.1f * t),
    });
}
