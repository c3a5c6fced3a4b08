#pragma once

// What the composition root fills in for the parts below it: the registry's
// first services (the ServiceLocator constructor, defined in Wiring.cpp) and
// the scenes the game moves between.

// Tells ControllerApp how to make the menu and the game scenes. The
// application calls it at launch; so does a test that leaves one scene for
// the other.
void registerScenes();
