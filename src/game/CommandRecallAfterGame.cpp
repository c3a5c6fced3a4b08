/*
 * Passes the press to the controller's makeDecisionAfterGame, if the controller still exists.
 */
#include "game/CommandRecallAfterGame.h"

#include "game/IGameController.h"

void CommandRecallAfterGame::onPressEnded() {
    if (auto controller = controller_.lock()) controller->makeDecisionAfterGame();
}
