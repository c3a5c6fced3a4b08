/*
 * An audio engine that plays nothing: each request is appended to calls_ as an AudioCall, in the
 * order made, and can be queried by kind or printed as text. Next to that log it keeps a small
 * model of the music state (path, loop, loaded, paused) and the two volumes, so state queries
 * answer as if music were playing. The log takes a call even when it changes no state, such as a
 * pause with no music loaded.
 */
#include "engine/audio/RecordingAudioEngine.h"

#include <algorithm>
#include <ostream>
#include <sstream>

namespace engine {
namespace {
AudioCall simpleCall(AudioCall::Op op, const std::string& path = {}, bool loop = false) {
    AudioCall c;
    c.op = op;
    c.path = path;
    c.loop = loop;
    return c;
}
AudioCall volumeCall(AudioCall::Op op, float gain) {
    AudioCall c;
    c.op = op;
    c.gain = gain;
    return c;
}
}  // namespace

const char* toString(AudioCall::Op op) {
    switch (op) {
        case AudioCall::Op::PlayEffect: return "playEffect";
        case AudioCall::Op::StopEffect: return "stopEffect";
        case AudioCall::Op::StopAllEffects: return "stopAllEffects";
        case AudioCall::Op::PlayMusic: return "playBackgroundMusic";
        case AudioCall::Op::StopMusic: return "stopBackgroundMusic";
        case AudioCall::Op::PauseMusic: return "pauseBackgroundMusic";
        case AudioCall::Op::ResumeMusic: return "resumeBackgroundMusic";
        case AudioCall::Op::PauseAll: return "pauseAll";
        case AudioCall::Op::ResumeAll: return "resumeAll";
        case AudioCall::Op::PreloadEffect: return "preloadEffect";
        case AudioCall::Op::SetMusicVolume: return "setMusicVolume";
        case AudioCall::Op::SetEffectsVolume: return "setEffectsVolume";
    }
    // Reached only for a value outside the enumerators; the switch has no default, so compilers
    // can warn when a new operation is not handled.
    return "?";
}

// Prints only the fields that mean something for the operation; the others hold their defaults.
// Booleans come out as 0 or 1, as in playBackgroundMusic("a.mp3", loop=1).
std::string toString(const AudioCall& call) {
    std::ostringstream os;
    os << toString(call.op) << "(";
    switch (call.op) {
        case AudioCall::Op::PlayEffect:
            os << '"' << call.path << "\", loop=" << call.loop << ", pitch=" << call.pitch << ", pan=" << call.pan
               << ", gain=" << call.gain << ") -> " << call.id;
            // Returns early because this form closes its own parenthesis and adds the id handed
            // out: playEffect("a.mp3", loop=0, pitch=1, pan=0, gain=1) -> 3.
            return os.str();
        case AudioCall::Op::StopEffect: os << call.id; break;
        case AudioCall::Op::PlayMusic: os << '"' << call.path << "\", loop=" << call.loop; break;
        case AudioCall::Op::StopMusic: os << "release=" << call.releaseData; break;
        case AudioCall::Op::PreloadEffect: os << '"' << call.path << '"'; break;
        case AudioCall::Op::SetMusicVolume:
        case AudioCall::Op::SetEffectsVolume: os << call.gain; break;
        // The remaining operations have no arguments and print as an empty pair of parentheses,
        // for example pauseAll().
        default: break;
    }
    os << ")";
    return os.str();
}

std::ostream& operator<<(std::ostream& os, const AudioCall& call) { return os << toString(call); }

IAudioEngine::EffectId RecordingAudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                                        float gain) {
    AudioCall c;
    c.op = AudioCall::Op::PlayEffect;
    c.path = path;
    c.loop = loop;
    c.pitch = pitch;
    c.pan = pan;
    c.gain = gain;
    // Every effect takes a new id, also when the same path is played again, so a later StopEffect
    // entry can be matched to the play that it ends.
    c.id = nextId_++;
    calls_.push_back(c);
    return c.id;
}

void RecordingAudioEngine::stopEffect(EffectId id) {
    AudioCall c;
    c.op = AudioCall::Op::StopEffect;
    c.id = id;
    calls_.push_back(c);
}

void RecordingAudioEngine::stopAllEffects() { calls_.push_back(simpleCall(AudioCall::Op::StopAllEffects)); }

void RecordingAudioEngine::playBackgroundMusic(const std::string& path, bool loop) {
    calls_.push_back(simpleCall(AudioCall::Op::PlayMusic, path, loop));
    musicPath_ = path;
    musicLoop_ = loop;
    musicLoaded_ = true;
    // New music starts unpaused, even when the music before it was paused.
    musicPaused_ = false;
}

void RecordingAudioEngine::stopBackgroundMusic(bool releaseData) {
    AudioCall c;
    c.op = AudioCall::Op::StopMusic;
    c.releaseData = releaseData;
    calls_.push_back(c);
    musicLoaded_ = false;
    musicPaused_ = false;
    // Without releaseData the path stays known after the stop, while musicLoaded_ alone says that
    // nothing plays.
    if (releaseData) musicPath_.clear();
}

void RecordingAudioEngine::pauseBackgroundMusic() {
    calls_.push_back(simpleCall(AudioCall::Op::PauseMusic));
    // A pause with no music loaded is logged but leaves the flag alone, so musicPaused_ is true
    // only while music is loaded.
    if (musicLoaded_) musicPaused_ = true;
}

void RecordingAudioEngine::resumeBackgroundMusic() {
    calls_.push_back(simpleCall(AudioCall::Op::ResumeMusic));
    musicPaused_ = false;
}

bool RecordingAudioEngine::isBackgroundMusicPlaying() const { return musicLoaded_ && !musicPaused_; }

void RecordingAudioEngine::pauseAll() {
    calls_.push_back(simpleCall(AudioCall::Op::PauseAll));
    // The same flag as pauseBackgroundMusic sets, so either resume call ends either kind of pause.
    if (musicLoaded_) musicPaused_ = true;
}

void RecordingAudioEngine::resumeAll() {
    calls_.push_back(simpleCall(AudioCall::Op::ResumeAll));
    musicPaused_ = false;
}

void RecordingAudioEngine::preloadEffect(const std::string& path) {
    calls_.push_back(simpleCall(AudioCall::Op::PreloadEffect, path));
}

void RecordingAudioEngine::setMusicVolume(float volume) {
    // Clamped before it is logged, so the log shows the volume in effect: a request for 1.5 is
    // recorded as 1. The gain of playEffect is recorded as given.
    musicVolume_ = clampVolume(volume);
    calls_.push_back(volumeCall(AudioCall::Op::SetMusicVolume, musicVolume_));
}

void RecordingAudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampVolume(volume);
    calls_.push_back(volumeCall(AudioCall::Op::SetEffectsVolume, effectsVolume_));
}

// Returns copies in call order, which stay valid when further calls are logged.
std::vector<AudioCall> RecordingAudioEngine::callsOf(AudioCall::Op op) const {
    std::vector<AudioCall> out;
    std::copy_if(calls_.begin(), calls_.end(), std::back_inserter(out),
                 [op](const AudioCall& c) { return c.op == op; });
    return out;
}

size_t RecordingAudioEngine::countOf(AudioCall::Op op) const {
    return static_cast<size_t>(
        std::count_if(calls_.begin(), calls_.end(), [op](const AudioCall& c) { return c.op == op; }));
}

// Keeps play order and repeats, so an effect played twice is listed twice.
std::vector<std::string> RecordingAudioEngine::effectPaths() const {
    std::vector<std::string> out;
    for (const auto& c : calls_)
        if (c.op == AudioCall::Op::PlayEffect) out.push_back(c.path);
    return out;
}

}  // namespace engine
