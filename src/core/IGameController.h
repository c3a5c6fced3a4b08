#pragma once

#include "engine/core/Geometry.h"
#include "core/IController.h"

// One play of a location, as the in-game components and commands act on it.
class IGameController : public IController {
public:
    // Spends a watch and adds its seconds; false when none can be used.
    virtual bool tryUseWatchTool() = 0;
    // What happens when the time is up.
    virtual void makeDecisionAfterGame() = 0;
    // Spends a pointer and shows an object from `point`; false when none can be used.
    virtual bool tryUsePointer(const engine::Vec2& point) = 0;
    // The clock stops / counts again.
    virtual void pauseGame() = 0;
    virtual void continueGame() = 0;
    // Asks the player whether to leave the location.
    virtual void exitGame() = 0;
};
