// Every test binary runs without a display or a sound card unless the caller
// chose otherwise: offscreen video and the dummy audio driver. Set before
// main() so that any SDL initialisation in a test sees them.
#include <cstdlib>

namespace {
const bool kHeadlessDefaults = [] {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace
