#pragma once

#include <string>
#include <vector>

#include "services/ControllerApp.h"

// The pictures each scene's content step builds with, so that its loading
// screen can have them decoded on a worker thread before the step runs and
// the step itself decodes nothing. Each list follows where the content
// takes its pictures from: the layout files it loads, the pack's data (the
// menu's rooms, a location's objects) and the pictures the game code names.
// A picture missing here is still loaded where it is used, on the main
// thread; the scene tests catch such a gap.
class ScenePictures {
public:
    // The menu: its layout, the panels of the menu list as the player's
    // progress shows them, and what the header's windows measure.
    static std::vector<std::string> menu();
    // The game on `locationId`: the frame, the interface, the location's
    // layout and, when the panel shows pictures, the objects' panel
    // pictures. Only the layouts when there is no such location.
    static std::vector<std::string> game(const std::string& locationId, TYPE_SPRITE_REPRESENTATION mode);
};
