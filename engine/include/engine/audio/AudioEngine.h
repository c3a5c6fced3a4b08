#pragma once

#include <memory>
#include <string>

namespace engine {

// Sound effects and one stream of background music, addressed by resource
// path ("music/menu/sea.mp3"). Main thread only. A sound that cannot be found
// or decoded is logged once per path and otherwise ignored: audio never stops
// the game.
class IAudioEngine {
public:
    // Identifies one playing effect; kNoEffect when nothing was started.
    using EffectId = unsigned;
    static constexpr EffectId kNoEffect = 0;

    virtual ~IAudioEngine() = default;

    // pitch is a playback-rate factor (1 = as recorded; backends without
    // resampling ignore it), pan runs from -1 (left) to 1 (right), gain from
    // 0 to 1.
    virtual EffectId playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) = 0;
    EffectId playEffect(const std::string& path) { return playEffect(path, false, 1.0f, 0.0f, 1.0f); }
    virtual void stopEffect(EffectId id) = 0;
    virtual void stopAllEffects() = 0;

    // Replaces whatever music is playing. Music is streamed, not cached.
    virtual void playBackgroundMusic(const std::string& path, bool loop) = 0;
    // releaseData frees the stream; without it a later resume is impossible
    // anyway, so callers normally release.
    virtual void stopBackgroundMusic(bool releaseData) = 0;
    virtual void pauseBackgroundMusic() = 0;
    virtual void resumeBackgroundMusic() = 0;
    // True while music is loaded and not paused or stopped.
    virtual bool isBackgroundMusicPlaying() const = 0;

    // Everything: music and every effect (going to the background).
    virtual void pauseAll() = 0;
    virtual void resumeAll() = 0;

    // Decodes an effect into the cache ahead of its first use.
    virtual void preloadEffect(const std::string& path) = 0;

    // The two channels' levels, from 0 (silent) to 1 (as recorded; the
    // default), clamped to that range. A change is heard at once: the music
    // playing and every effect playing follow it. An effect's own gain is
    // taken times its channel's level.
    virtual void setMusicVolume(float volume) = 0;
    virtual void setEffectsVolume(float volume) = 0;
    virtual float getMusicVolume() const = 0;
    virtual float getEffectsVolume() const = 0;
};

// A level as the channels take it: within [0, 1], and 0 for NaN.
float clampVolume(float volume);

// Plays nothing; the default until a host installs a real engine.
class NullAudioEngine final : public IAudioEngine {
public:
    using IAudioEngine::playEffect;
    EffectId playEffect(const std::string&, bool, float, float, float) override { return kNoEffect; }
    void stopEffect(EffectId) override {}
    void stopAllEffects() override {}
    void playBackgroundMusic(const std::string&, bool) override {}
    void stopBackgroundMusic(bool) override {}
    void pauseBackgroundMusic() override {}
    void resumeBackgroundMusic() override {}
    bool isBackgroundMusicPlaying() const override { return false; }
    void pauseAll() override {}
    void resumeAll() override {}
    void preloadEffect(const std::string&) override {}
    void setMusicVolume(float volume) override { music_ = clampVolume(volume); }
    void setEffectsVolume(float volume) override { effects_ = clampVolume(volume); }
    float getMusicVolume() const override { return music_; }
    float getEffectsVolume() const override { return effects_; }

private:
    float music_ = 1.f;
    float effects_ = 1.f;
};

// The process-wide audio engine. Silent (NullAudioEngine) until installed.
class Audio {
public:
    static IAudioEngine& get();
    static std::shared_ptr<IAudioEngine> shared();
    // nullptr installs a fresh silent engine.
    static void install(std::shared_ptr<IAudioEngine> engine);
};

}  // namespace engine
