#pragma once

#include <memory>

#include "engine/platform/HostWindow.h"

namespace engine {
class EventListenerMouse;
class EventListenerTouchOneByOne;
class Label;
class Node;
}  // namespace engine

class GameController;

// The pause of a game: a card over the whole screen (the picture, the panel
// and the clock), under the windows, while the clock stands. The player's
// P key, the window losing the focus and the application going to the
// background bring it; a tap (a click) on the card, or P again, takes it
// away and lets the clock run on. It takes every touch and wheel turn while
// it shows, so nothing under it can be found or zoomed.
//
// Only a play that is running is paused: while a window stands over the
// game (the window stopped the clock) or its time is up, that window
// decides what follows.
//
// Lives with the game scene, which owns it; its card is a child of the
// scene's layer, and it listens to the host's window weakly.
class GamePause final : public engine::IHostWindowListener, public std::enable_shared_from_this<GamePause> {
public:
    static constexpr const char* kCardName = "pause_card";
    // Over the frame, the interface and the clock, under the windows (1000).
    static constexpr int kZOrder = 900;

    // `layer` is the game scene's layer; the controller is held weakly.
    GamePause(engine::Node& layer, std::weak_ptr<GameController> controller);
    ~GamePause() override;
    GamePause(const GamePause&) = delete;
    GamePause& operator=(const GamePause&) = delete;

    // Starts listening to the window's focus (needs the shared pointer).
    void listenToWindow();

    // Whether the play is paused now (it was running and nothing stood over it).
    bool pause();
    void resume();
    bool isPaused() const { return paused_; }
    // P pauses and goes on; the back key while paused goes on. Whether the
    // key was taken.
    bool onKey(int key);

    void onFocusChanged(bool focused) override;
    void onFullscreenChanged(bool) override {}

private:
    void buildCard();

    engine::Node& layer_;
    std::weak_ptr<GameController> controller_;
    std::shared_ptr<engine::Node> card_;
    engine::Label* text_ = nullptr;
    engine::Label* mode_ = nullptr;
    std::shared_ptr<engine::EventListenerTouchOneByOne> touches_;
    std::shared_ptr<engine::EventListenerMouse> wheel_;
    bool paused_ = false;
};
