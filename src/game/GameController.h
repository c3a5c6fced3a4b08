#pragma once

#include <memory>
#include <vector>

#include "core/GameFacts.h"
#include "core/ITimer.h"
#include "core/IGameController.h"
#include "game/IListenerTouch.h"
#include "game/PlayRules.h"

namespace engine {
class Node;
}

class IComponent;
class IGameView;
class IServiceConstantData;
class IServiceTools;
class IStrategyBtn;
class IStrategyPenalty;
class ProgressBarFoundObjects;

// One play of one location. It chooses which of the location's objects are
// to be found and where each one stands, counts the time down, judges finds
// and misses, and decides when the game is won (every object found: the
// result scene follows at once) or when the time is up (the play stops and
// the after-game command decides what follows). It draws nothing itself:
// every visible effect goes through the game view, held weakly.
//
// Always lives in a shared pointer: the commands and components it makes
// hold it weakly, the global timer too.
class GameController : public IGameController,
                       public IListenerTouch,
                       public ITimer,
                       public std::enable_shared_from_this<GameController> {
public:
    static constexpr const char* kExitWindow = facts::window::kThreeButtons;
    static constexpr const char* kExitData = facts::data::kExitGame;
    static constexpr const char* kLocationStoreWindow = facts::window::kStoreLocation;
    static constexpr float kWonFadeSeconds = 0.7f;
    // The countdown plays its warning sound when it reaches this second.
    static constexpr int kWarningSecond = 23;
    // Below this the clock shows as urgent.
    static constexpr int kUrgentBelow = 30;

    GameController(const std::shared_ptr<IGameView>& view, engine::Node* sceneRoot, engine::Node* controlLayer);
    ~GameController() override;

    void onClick(std::shared_ptr<IView> view) override;
    void onInitGame() override;
    bool tryUseWatchTool() override;
    void makeDecisionAfterGame() override;
    bool tryUsePointer(const engine::Vec2& point) override;
    void pauseGame() override;
    void continueGame() override;
    void exitGame() override;
    void onTick(float count) override;
    void onTouchFire() override;

    // Leaves for the result scene (the game is won).
    void goMenu();
    // The time-out offers were declined: the play stays stopped and the card
    // of the lost round shows, again whenever no window is open, until the
    // player takes one of its ways.
    void loseRound();
    bool isLost() const { return lost_; }

    int getCountFound() const { return found_; }
    int getCountToFind() const { return toFind_; }
    int getTimeLeft() const { return timeLeft_; }
    bool isRunning() const { return running_; }
    const PlayRules& getRules() const { return rules_; }
    // What runs when the time is up; the default stops the play and opens
    // the after-game offers.
    void setAfterGameCommand(std::shared_ptr<IStrategyBtn> command) { afterGame_ = std::move(command); }

private:
    void showTime(int seconds);

    int found_ = 0;
    int toFind_ = 0;
    std::weak_ptr<IGameView> view_;
    std::vector<std::shared_ptr<IComponent>> components_;
    int timeLeft_ = 0;
    bool running_ = true;
    bool lost_ = false;
    engine::Node* sceneRoot_;
    PlayRules rules_;
    std::shared_ptr<IStrategyBtn> afterGame_;
    std::shared_ptr<IServiceTools> tools_;
    std::shared_ptr<IStrategyPenalty> m_strategy;
    std::shared_ptr<IServiceConstantData> constants_;
    std::shared_ptr<ProgressBarFoundObjects> progress_;
};
