// Every test binary runs without a display or a sound card unless the caller
// chose otherwise: offscreen video and the dummy audio driver. Set before
// main() so that any SDL initialisation in a test sees them.
//
// Tests build scenes without the game's launch, so this test host gives
// every director the game's design size (app/GameFacts.h) on a frame of the
// same size; a test that needs another sets its own.
#include <cstdlib>

#include "engine/director/Director.h"

namespace {
const bool kHeadlessDefaults = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const engine::Size gameDesign{1480.f, 768.f};
    engine::Director::setStartingResolution({gameDesign, gameDesign, engine::ResolutionPolicy::ShowAll});
    return true;
}();
}  // namespace
