/*
 * Passes music and effect requests to the engine's audio, while the on/off setting and the last
 * requested tune live in the shared AudioServiceCache, so the object holds no state of its own.
 * Starting an effect or a tune checks the setting first; stop, pause and resume go straight to the
 * engine.
 */
#include "audio/AudioServiceImpl.h"

#include "audio/AudioServiceCache.h"
#include "engine/audio/AudioEngine.h"

void AudioServiceImpl::playEffect(const std::string& path) const {
    if (!isEnable()) return;
    engine::Audio::get().playEffect(path, false, 1.0f, 0.0f, 1.0f);
}

void AudioServiceImpl::playBackGround(const std::string& path) const {
    auto* cache = AudioServiceCache::getInstance();
    // Asked again for the tune that plays (a menu built again in another
    // language), the music goes on rather than starting over.
    const bool sameTunePlays = cache->getLastBackground() == path && engine::Audio::get().isBackgroundMusicPlaying();
    // Must follow the comparison above, which would otherwise match every path. It is stored even
    // while sound is off.
    cache->setLastBackground(path);
    if (!isEnable() || sameTunePlays) return;
    engine::Audio::get().playBackgroundMusic(path, true);
}

void AudioServiceImpl::changeStateService() const {
    auto* cache = AudioServiceCache::getInstance();
    cache->setIsEnable(!cache->getIsEnable());
    // Read back rather than reusing the negated value, because a refused write leaves the old
    // setting in force.
    if (cache->getIsEnable())
        engine::Audio::get().resumeBackgroundMusic();
    else
        engine::Audio::get().pauseBackgroundMusic();
}

void AudioServiceImpl::addListenerAudio(const std::shared_ptr<IListenerAudio>& listener) const {
    AudioServiceCache::getInstance()->addListener(listener);
}

void AudioServiceImpl::stop() const { engine::Audio::get().stopBackgroundMusic(true); }

bool AudioServiceImpl::isEnable() const { return AudioServiceCache::getInstance()->getIsEnable(); }

void AudioServiceImpl::pause() const { engine::Audio::get().pauseBackgroundMusic(); }

void AudioServiceImpl::resume() const { engine::Audio::get().resumeBackgroundMusic(); }
