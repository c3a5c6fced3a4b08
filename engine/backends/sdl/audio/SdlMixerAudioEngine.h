#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/audio/AudioEngine.h"

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace engine {

// SDL_mixer audio: effects are decoded once and cached by path, music is
// streamed from its file. Works with SDL_AUDIODRIVER=dummy where there is no
// sound device; when no device opens at all, the engine stays silent and
// says so once in the log. Main thread only.
class SdlMixerAudioEngine final : public IAudioEngine {
public:
    // Resource path -> file to open; nullopt when there is none.
    using PathResolver = std::function<std::optional<std::string>(const std::string& path)>;

    explicit SdlMixerAudioEngine(PathResolver resolver);
    ~SdlMixerAudioEngine() override;
    SdlMixerAudioEngine(const SdlMixerAudioEngine&) = delete;
    SdlMixerAudioEngine& operator=(const SdlMixerAudioEngine&) = delete;

    // Resolves paths through the resource search paths (FileUtils).
    static std::shared_ptr<SdlMixerAudioEngine> withResourcePaths();

    using IAudioEngine::playEffect;
    EffectId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void stopEffect(EffectId id) override;
    void stopAllEffects() override;
    void playBackgroundMusic(const std::string& path, bool loop) override;
    void stopBackgroundMusic(bool releaseData) override;
    void pauseBackgroundMusic() override;
    void resumeBackgroundMusic() override;
    bool isBackgroundMusicPlaying() const override;
    void pauseAll() override;
    void resumeAll() override;
    void preloadEffect(const std::string& path) override;
    void setMusicVolume(float volume) override;
    void setEffectsVolume(float volume) override;
    float getMusicVolume() const override { return musicVolume_; }
    float getEffectsVolume() const override { return effectsVolume_; }

    bool isOpen() const { return open_; }
    bool isEffectPlaying(EffectId id) const;
    size_t cachedEffectCount() const { return chunks_.size(); }
    const std::string& musicPath() const { return musicPath_; }

private:
    Mix_Chunk* chunkFor(const std::string& path);
    std::optional<std::string> resolve(const std::string& path);
    void reportMissingOnce(const std::string& path, const std::string& why);

    PathResolver resolver_;
    bool open_ = false;
    std::unordered_map<std::string, Mix_Chunk*> chunks_;
    std::unordered_set<std::string> reported_;
    std::vector<EffectId> channelOwner_;  // per mixer channel: the effect last started there
    std::vector<float> channelGain_;      // per mixer channel: that effect's own gain
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
    EffectId nextId_ = 1;
    Mix_Music* music_ = nullptr;
    std::string musicPath_;
    bool musicPaused_ = false;
};

}  // namespace engine
