#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "engine/audio/AudioEngine.h"

namespace engine {

// One call made on a RecordingAudioEngine, with its arguments. Fields that an
// operation does not take keep their defaults.
struct AudioCall {
    enum class Op {
        PlayEffect,
        StopEffect,
        StopAllEffects,
        PlayMusic,
        StopMusic,
        PauseMusic,
        ResumeMusic,
        PauseAll,
        ResumeAll,
        PreloadEffect,
        SetMusicVolume,    // the level in `gain`
        SetEffectsVolume,  // the level in `gain`
    };
    Op op = Op::PlayEffect;
    std::string path;
    bool loop = false;
    float pitch = 1.0f;
    float pan = 0.0f;
    float gain = 1.0f;
    // PlayEffect: the id it returned; StopEffect: the id it was given.
    IAudioEngine::EffectId id = IAudioEngine::kNoEffect;
    // StopMusic only.
    bool releaseData = false;

    bool operator==(const AudioCall&) const = default;
};

const char* toString(AudioCall::Op op);
// Readable form for test failure messages.
std::string toString(const AudioCall& call);
std::ostream& operator<<(std::ostream& os, const AudioCall& call);

// Plays nothing and remembers every call in order, plus the music state the
// calls imply, so tests can check what the game asked for. Main thread only.
class RecordingAudioEngine final : public IAudioEngine {
public:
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

    const std::vector<AudioCall>& calls() const { return calls_; }
    std::vector<AudioCall> callsOf(AudioCall::Op op) const;
    size_t countOf(AudioCall::Op op) const;
    // Paths of the effects played, in order.
    std::vector<std::string> effectPaths() const;
    void clear() { calls_.clear(); }

    // Music state implied by the calls: the path of the loaded music (empty
    // after a stop that released it) and whether it is paused.
    const std::string& musicPath() const { return musicPath_; }
    bool musicLoop() const { return musicLoop_; }
    bool isMusicPaused() const { return musicPaused_; }

private:
    std::vector<AudioCall> calls_;
    EffectId nextId_ = 1;
    std::string musicPath_;
    bool musicLoop_ = false;
    bool musicLoaded_ = false;
    bool musicPaused_ = false;
    float musicVolume_ = 1.f;
    float effectsVolume_ = 1.f;
};

}  // namespace engine
