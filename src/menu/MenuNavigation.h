#pragma once

#include <string>

// Leaving the menu for a game on a location.
class MenuNavigation {
public:
    // Chooses the location and replaces the menu with the game scene, with
    // a half-second fade or at once.
    static void goGame(const std::string& locationId, bool fade);
};
