#include "sdl/audio/SdlMixerAudioEngine.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kChannels = 16;

int mixerVolume(float level) { return static_cast<int>(std::lround(clampVolume(level) * MIX_MAX_VOLUME)); }
}  // namespace

SdlMixerAudioEngine::SdlMixerAudioEngine(PathResolver resolver) : resolver_(std::move(resolver)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ENGINE_LOG_WARN("audio: no audio subsystem (%s); playing nothing", SDL_GetError());
        return;
    }
    // Mix_Init reports only the decoders it could load; mp3 is the one the
    // game's sounds need, so a miss is worth a line.
    if ((Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0)
        ENGINE_LOG_WARN("audio: no mp3 decoder (%s)", Mix_GetError());
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        ENGINE_LOG_WARN("audio: no audio device (%s); playing nothing", Mix_GetError());
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    channelOwner_.assign(static_cast<size_t>(Mix_AllocateChannels(kChannels)), kNoEffect);
    channelGain_.assign(channelOwner_.size(), 1.f);
    // The mixer's levels outlive an engine: a new one starts as recorded.
    Mix_VolumeMusic(MIX_MAX_VOLUME);
}

SdlMixerAudioEngine::~SdlMixerAudioEngine() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    if (music_) Mix_FreeMusic(music_);
    for (auto& [path, chunk] : chunks_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::optional<std::string> SdlMixerAudioEngine::resolve(const std::string& path) {
    // No name is no sound (a window without an opening sound asks for one),
    // not a missing file.
    if (path.empty()) return std::nullopt;
    std::optional<std::string> full = resolver_ ? resolver_(path) : std::nullopt;
    if (!full) reportMissingOnce(path, "no such sound");
    return full;
}

void SdlMixerAudioEngine::reportMissingOnce(const std::string& path, const std::string& why) {
    // A missing sound is a packaging fault worth one line, not one per click.
    if (reported_.insert(path).second) ENGINE_LOG_ERROR("audio: \"%s\": %s", path.c_str(), why.c_str());
}

Mix_Chunk* SdlMixerAudioEngine::chunkFor(const std::string& path) {
    if (path.empty()) return nullptr;
    if (auto it = chunks_.find(path); it != chunks_.end()) return it->second;
    if (reported_.count(path)) return nullptr;
    const std::optional<std::string> full = resolve(path);
    if (!full) return nullptr;
    Mix_Chunk* chunk = Mix_LoadWAV(full->c_str());
    if (!chunk) {
        reportMissingOnce(path, std::string("cannot decode: ") + Mix_GetError());
        return nullptr;
    }
    chunks_.emplace(path, chunk);
    return chunk;
}

IAudioEngine::EffectId SdlMixerAudioEngine::playEffect(const std::string& path, bool loop, float /*pitch*/,
                                                       float pan, float gain) {
    // SDL_mixer has no resampling per channel, so pitch is not applied.
    if (!open_) return kNoEffect;
    Mix_Chunk* chunk = chunkFor(path);
    if (!chunk) return kNoEffect;
    const int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0 || static_cast<size_t>(channel) >= channelOwner_.size()) {
        // Every channel busy: dropping one effect beats cutting another off.
        ENGINE_LOG_DEBUG("audio: \"%s\" not played: %s", path.c_str(), Mix_GetError());
        return kNoEffect;
    }
    channelGain_[static_cast<size_t>(channel)] = clampVolume(gain);
    Mix_Volume(channel, mixerVolume(channelGain_[static_cast<size_t>(channel)] * effectsVolume_));
    const float p = std::clamp(pan, -1.f, 1.f);
    const auto left = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f - p)));
    const auto right = static_cast<Uint8>(std::lround(255.f * std::min(1.f, 1.f + p)));
    // 255/255 removes the panning effect a previous sound left on the channel.
    Mix_SetPanning(channel, left, right);
    const EffectId id = nextId_++;
    channelOwner_[static_cast<size_t>(channel)] = id;
    return id;
}

bool SdlMixerAudioEngine::isEffectPlaying(EffectId id) const {
    if (!open_ || id == kNoEffect) return false;
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) return Mix_Playing(static_cast<int>(ch)) != 0;
    return false;
}

void SdlMixerAudioEngine::stopEffect(EffectId id) {
    if (!open_ || id == kNoEffect) return;
    // Only while the channel still plays this effect: a later one may have
    // taken it over.
    for (size_t ch = 0; ch < channelOwner_.size(); ++ch)
        if (channelOwner_[ch] == id) {
            Mix_HaltChannel(static_cast<int>(ch));
            channelOwner_[ch] = kNoEffect;
        }
}

void SdlMixerAudioEngine::stopAllEffects() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    std::fill(channelOwner_.begin(), channelOwner_.end(), kNoEffect);
}

void SdlMixerAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    if (!open_) return;
    if (music_ && path == musicPath_) {
        Mix_HaltMusic();
    } else {
        stopBackgroundMusic(true);
        if (reported_.count(path)) return;
        const std::optional<std::string> full = resolve(path);
        if (!full) return;
        music_ = Mix_LoadMUS(full->c_str());
        if (!music_) {
            reportMissingOnce(path, std::string("cannot decode: ") + Mix_GetError());
            return;
        }
        musicPath_ = path;
    }
    musicPaused_ = false;
    // SDL_mixer counts plays, not repeats: 1 is once, -1 for ever.
    if (Mix_PlayMusic(music_, loop ? -1 : 1) != 0)
        ENGINE_LOG_WARN("audio: music \"%s\" not played: %s", path.c_str(), Mix_GetError());
}

void SdlMixerAudioEngine::stopBackgroundMusic(bool releaseData) {
    if (!open_) return;
    Mix_HaltMusic();
    musicPaused_ = false;
    if (releaseData && music_) {
        Mix_FreeMusic(music_);
        music_ = nullptr;
        musicPath_.clear();
    }
}

void SdlMixerAudioEngine::pauseBackgroundMusic() {
    if (!open_ || !music_) return;
    Mix_PauseMusic();
    musicPaused_ = true;
}

void SdlMixerAudioEngine::resumeBackgroundMusic() {
    if (!open_ || !music_) return;
    Mix_ResumeMusic();
    musicPaused_ = false;
}

bool SdlMixerAudioEngine::isBackgroundMusicPlaying() const {
    return open_ && music_ && !musicPaused_ && Mix_PlayingMusic() != 0;
}

void SdlMixerAudioEngine::pauseAll() {
    if (!open_) return;
    Mix_Pause(-1);
    pauseBackgroundMusic();
}

void SdlMixerAudioEngine::resumeAll() {
    if (!open_) return;
    Mix_Resume(-1);
    resumeBackgroundMusic();
}

void SdlMixerAudioEngine::preloadEffect(const std::string& path) {
    if (open_) chunkFor(path);
}

void SdlMixerAudioEngine::setMusicVolume(float volume) {
    musicVolume_ = clampVolume(volume);
    // The mixer keeps one music level for every piece it plays, so music
    // started later takes it too.
    if (open_) Mix_VolumeMusic(mixerVolume(musicVolume_));
}

void SdlMixerAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    if (!open_) return;
    // Effects that are playing follow at once, each at its own gain.
    for (size_t ch = 0; ch < channelGain_.size(); ++ch)
        Mix_Volume(static_cast<int>(ch), mixerVolume(channelGain_[ch] * effectsVolume_));
}

}  // namespace engine
