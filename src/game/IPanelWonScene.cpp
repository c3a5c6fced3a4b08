/*
 * Builds the panel first and reports it to the runner even when the node is null; without a runner
 * the panel is still built.
 */
#include "game/IPanelWonScene.h"

#include "game/IRunnerAnimationPanelWon.h"

void IPanelWonScene::init(engine::Node& root, const std::shared_ptr<IRunnerAnimationPanelWon>& runner) {
    engine::Node* node = createPanel(root);
    if (runner) runner->afterInitNode(node, order_);
}
