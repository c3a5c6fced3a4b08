/*
 * Collects panels by order number as they report in; the report that brings the count to the
 * expected number starts the reveal, one action sequence per node. With five panels, orders 1 to 4
 * start at 0, 0.5, 1.0 and 1.5 s, and order 0 appears at 5 * 0.5 = 2.5 s, just as the last pop
 * ends.
 */
#include "game/RunnerAnimationPanelWonImpl.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

// Reports are counted, not nodes: a panel that passes null still brings the reveal closer, and is
// skipped when it runs.
void RunnerAnimationPanelWonImpl::afterInitNode(engine::Node* node, int order) {
    ++readyCount_;
    panels_[order] = node;
    if (readyCount_ == expectedCount_) actWhenAllAreReady();
}

void RunnerAnimationPanelWonImpl::actWhenAllAreReady() {
    // Everything is hidden first, so each panel stays out of sight until its own Show runs.
    for (auto& [order, node] : panels_)
        if (node) node->setVisible(false);
    float delay = 0.f;
    for (auto& [order, node] : panels_) {
        // A null node takes no time slot, because delay grows only after a panel that was given a
        // sequence.
        if (!node) continue;
        if (order == 0) {
            // The way out comes last, once every award has been seen.
            node->runAction(engine::Sequence::create(
                {engine::DelayTime::create(static_cast<float>(expectedCount_) * kStepSeconds),
                 engine::Show::create()}));
            continue;
        }
        node->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                  engine::ScaleTo::create(kStepSeconds, kPopScale),
                                                  engine::ScaleTo::create(kStepSeconds, 1.0f)}));
        delay += kStepSeconds;
    }
}
