/*
 * Keeps the one audio engine the program shares; it starts as a NullAudioEngine, and installing
 * null brings one back, so get() has an object to return.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>

namespace engine {

// 1.5 gives 1 and -0.2 gives 0; NaN fails the comparison and gives 0 too.
float clampVolume(float volume) { return volume > 0.f ? std::min(volume, 1.f) : 0.f; }

namespace {
std::shared_ptr<IAudioEngine>& current() {
    static std::shared_ptr<IAudioEngine> engine = std::make_shared<NullAudioEngine>();
    return engine;
}
}  // namespace

IAudioEngine& Audio::get() { return *current(); }
std::shared_ptr<IAudioEngine> Audio::shared() { return current(); }

void Audio::install(std::shared_ptr<IAudioEngine> engine) {
    current() = engine ? std::move(engine) : std::make_shared<NullAudioEngine>();
}

}  // namespace engine
