/*
 * Needs the concrete GameController for loseRound, and does nothing once it is gone.
 */
#include "game/CommandShowLossCard.h"

#include "game/GameController.h"

void CommandShowLossCard::onPressEnded() {
    if (auto controller = controller_.lock()) controller->loseRound();
}
