#pragma once

#include <string>

#include "engine/core/Geometry.h"

// Where the scripted runner's test aids tap: targets found by name or by
// role in the running scene, so that scripts survive layout changes. Each
// gives a design point, or false with a message saying what was not there.
class HelloWorld;
class MenuScene;

namespace ScriptGameAids {

// The running scene's game layers (the scene a fade leads to, during one);
// nullptr when another scene runs.
HelloWorld* runningGame();
MenuScene* runningMenu();
// "none", "loading", "menu", "game", "won", or the scene's kind when it is
// none of the game's.
std::string sceneKind();

// Every point an aid gives lies on the part of the design area the window
// shows: a script taps only what a player could.

// The middle of the shown part of the first visible, touch-enabled node of
// that name, asked from the top of the drawing down (an open window before
// the scene under it).
bool nodeCentre(const std::string& name, engine::Vec2& out, std::string& error);
// The same for the first visible, touch-enabled button titled `title` as
// shown (titles that are text keys show translated).
bool buttonTitled(const std::string& title, engine::Vec2& out, std::string& error);
// The next object the panel lists: where to tap it, or, when it does not
// lie wholly on the screen, the drag over the picture that brings it
// nearer (the pan-and-zoom layer's own rule says where it must go). False
// with a reason when it cannot be brought into view or tapped.
struct NextObject {
    std::string name;
    bool drag = false;
    engine::Vec2 tapAt;              // when not dragging
    engine::Vec2 dragFrom, dragTo;   // when dragging
};
bool nextListedObject(NextObject& out, std::string& error);
// A point of the location's picture on the screen where no object is.
bool emptySpotOnPicture(engine::Vec2& out, std::string& error);
// Where the main button (play, unblock or link) of the menu entry `id` is,
// and how far the list must scroll to show it whole: `shortBy` is how far
// its centre lies right (positive) or left (negative) of the part of the
// list on screen, 0 when it can be tapped; `wheelAt` is a point over the
// list where a wheel scrolls it. The scrolling itself is input, so that a
// recording of it replays.
struct MenuPanelTarget {
    engine::Vec2 button;
    float shortBy = 0.f;
    engine::Vec2 wheelAt;
};
bool menuPanelButton(const std::string& id, MenuPanelTarget& out, std::string& error);

}  // namespace ScriptGameAids
