#include "audio/AudioServiceCache.h"

#include "audio/IListenerAudio.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"

AudioServiceCache* AudioServiceCache::getInstance() {
    static AudioServiceCache instance;
    return &instance;
}

bool AudioServiceCache::getIsEnable() const {
    return engine::Settings::get().getBoolForKey(Constants::getKeyAudio(), true);
}

void AudioServiceCache::setIsEnable(bool flag) {
    // Listeners hear the stored state: a refused write (logged by the
    // store) leaves the sound as it was.
    static_cast<void>(engine::Settings::get().setBoolForKey(Constants::getKeyAudio(), flag));
    const bool enabled = getIsEnable();
    listeners_.forEach([enabled](IListenerAudio& l) {
        if (enabled)
            l.onEnable();
        else
            l.onDisable();
    });
}

void AudioServiceCache::addListener(const std::shared_ptr<IListenerAudio>& listener) { listeners_.add(listener); }
