#pragma once

#include <memory>

class IView;

// What the scene's views and buttons may ask of the running game.
class IController {
public:
    virtual ~IController() = default;
    // An object's button was released.
    virtual void onClick(std::shared_ptr<IView> view) = 0;
    virtual void onInitGame() = 0;
};

// The controller of one play of a location, as the in-game tools, the
// end-of-game flow and the windows opened during a game see it.
class IGameController : public IController {
public:
    virtual bool tryUseWatchTool() = 0;
    virtual void makeDecisionAfterGame() = 0;
    virtual bool tryUsePointer(float x, float y) = 0;
    virtual void pauseGame() = 0;
    virtual void continueGame() = 0;
    virtual void exitGame() = 0;
};
