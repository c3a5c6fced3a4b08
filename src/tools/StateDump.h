#pragma once

#include <functional>
#include <string>

#include "tools/JsonValue.h"

// The game's state as JSON for scripted runs, tests and bug reports. Field
// names are stable (docs/scripting.md lists them):
//
//   scene      "none", "loading", "menu", "game" or "won"
//   status     "MENU" or "GAME" (the application's status)
//   location   the location chosen last
//   player     {coins, crystals, energy, maxEnergy,
//               tools {POINTER, TIMER, ENERGETIC}, stars}
//   locations  [{id, stars, points, open}] in the order of the location list
//   game       {timeLeft, found, toFind, running, listed [names], mode,
//              rules, paused} while a game scene runs, else null
//              (mode: how the panel lists objects; rules: the way to play)
//   windows    {open, queue}: the open window's id ("" when none), the ids
//              waiting in line
//   audio      {enabled, music}
//   settings   {mode, music, effects, language, fullscreen}: the player's
//              settings (volumes in percent, the language of the texts)
//   diary      {pages}: diary entries opened so far
//   purchaseMade
//
// Reads the services at the moment of the call; never changes anything.
class StateDump {
public:
    static JsonValue build();

    // Looks up a dotted path in a dump: "player.coins", "windows.open",
    // "locations.harbour.stars" (an array entry by its id or its index),
    // "game.listed.count" (the length of an array). "window" is short for
    // "windows.open". nullptr when the path leads nowhere.
    static const JsonValue* lookUp(const JsonValue& dump, const std::string& path, JsonValue& scratch);
};
