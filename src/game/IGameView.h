#pragma once

#include <string>
#include <vector>

#include "services/ControllerApp.h"
#include "game/IView.h"
#include "game/SpriteRepresentation.h"

// The view of one play as the game controller drives it.
class IGameView : public IView {
public:
    virtual void setMode(TYPE_SPRITE_REPRESENTATION mode) = 0;
    virtual void setObjects(std::vector<SpriteRepresentation>&& objects) = 0;
    // The clock's text; `urgent` when little time is left.
    virtual void setTime(const std::string& text, bool urgent) = 0;
    // Plays the key frames of `layoutFile` on the scene root, showing the
    // node `nodeName` above everything.
    virtual void playAnimation(const std::string& nodeName, const std::string& layoutFile, bool loop) = 0;
    // Outlines the first object that can be found now and draws a guide line
    // to it from `point`.
    virtual void highlightAnyActiveObject(const engine::Vec2& point) = 0;
    // The mark of a miss that cost `seconds`, at `point`.
    virtual void showPenalty(const engine::Vec2& point, int seconds) = 0;
    // The name of the way to play, by the clock.
    virtual void showPlayMode(const std::string& text) = 0;
};
