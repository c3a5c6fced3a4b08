// Kept apart from the engine itself: only hosts that resolve sounds through
// the resource search paths pull in the file layer.
#include "engine/files/FileUtils.h"
#include "sdl/audio/SdlMixerAudioEngine.h"

namespace engine {

std::shared_ptr<SdlMixerAudioEngine> SdlMixerAudioEngine::withResourcePaths() {
    return std::make_shared<SdlMixerAudioEngine>(
        [](const std::string& path) { return FileUtils::getInstance().fullPathForFilename(path); });
}

}  // namespace engine
