/*
 * Separates callers from the audio engine. The methods are const, so an implementation keeps
 * changing state elsewhere, as AudioServiceImpl does in AudioServiceCache.
 */
#pragma once

#include <memory>
#include <string>

class IListenerAudio;

class IAudioService {
public:
    virtual ~IAudioService() = default;
    virtual void playEffect(const std::string& path) const = 0;
    virtual void playBackGround(const std::string& path) const = 0;
    virtual void changeStateService() const = 0;
    virtual void addListenerAudio(const std::shared_ptr<IListenerAudio>& listener) const = 0;
    virtual void stop() const = 0;
    virtual bool isEnable() const = 0;
    virtual void pause() const = 0;
    virtual void resume() const = 0;
};
