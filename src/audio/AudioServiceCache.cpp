#include "audio/AudioServiceCache.h"

#include "audio/IListenerAudio.h"
#include "engine/storage/SettingsStore.h"
#include "services/Constants.h"

AudioServiceCache* AudioServiceCache::getInstance() {
    static AudioServiceCache instance;
    return &instance;
}

bool AudioServiceCache::getIsEnable() const {
    return engine::Settings::get().getBoolForKey(Constants::getKeyAudio(), true);
}

void AudioServiceCache::setIsEnable(bool flag) {
    engine::Settings::get().setBoolForKey(Constants::getKeyAudio(), flag);
    const bool enabled = getIsEnable();
    for (size_t i = 0; i < listeners_.size();) {
        auto listener = listeners_[i].lock();
        if (!listener) {
            listeners_.erase(listeners_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        if (enabled)
            listener->onEnable();
        else
            listener->onDisable();
        ++i;
    }
}

void AudioServiceCache::addListener(const std::shared_ptr<IListenerAudio>& listener) { listeners_.push_back(listener); }
