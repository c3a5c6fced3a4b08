#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class EventListenerTouchOneByOne;
class Node;
}  // namespace engine

// Three short hints in a player's first game: the panel ("Find these"), the
// picture ("Tap what you find; drag and zoom to look closer") and the clock.
// Each stands beside what it points at with an arrow; any touch moves on to
// the next and still goes where it was going, so a tap during a hint finds
// an object as it would without it. The guide is stored as shown when it
// starts, and scripted sessions see it only when their script asks.
class FirstGameGuide : public std::enable_shared_from_this<FirstGameGuide> {
public:
    static constexpr const char* kNodeName = "first_game_guide";
    enum class Hint { None = -1, Panel = 0, Picture = 1, Clock = 2 };

    // Whether guides may show in this process (scripts turn it off, and on
    // with `guide on`).
    static void setAllowed(bool allowed);
    static bool isAllowed();
    // Starts the guide over the game when allowed and not shown before.
    // `top` is the scene's layer, `panel` the objects panel, `picture` the
    // frame of the picture, `clock` the clock.
    static std::shared_ptr<FirstGameGuide> startIfDue(engine::Node& top, engine::Node* panel, engine::Node* picture,
                                                      engine::Node* clock);
    ~FirstGameGuide();

    Hint getHint() const { return hint_; }
    static const char* nameOf(Hint hint);
    // What a touch anywhere does.
    void next();

private:
    FirstGameGuide(engine::Node& top, engine::Node* panel, engine::Node* picture, engine::Node* clock);
    void show(Hint hint);
    void finish();

    engine::Node* top_;
    engine::Node* targets_[3];
    std::shared_ptr<engine::Node> node_;
    std::shared_ptr<engine::EventListenerTouchOneByOne> touches_;
    Hint hint_ = Hint::None;
};
