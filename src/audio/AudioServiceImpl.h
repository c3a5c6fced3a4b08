#pragma once

#include "audio/IAudioService.h"

// Music and effects through the engine's audio, honouring the stored
// sound setting.
class AudioServiceImpl final : public IAudioService {
public:
    AudioServiceImpl() = default;

    void playEffect(const std::string& path) const override;
    void playBackGround(const std::string& path) const override;
    void changeStateService() const override;
    void addListenerAudio(const std::shared_ptr<IListenerAudio>& listener) const override;
    void stop() const override;
    bool isEnable() const override;
    void pause() const override;
    void resume() const override;
};
