/*
 * Keeps the player's choices as integers under one key each, with read() and write() as the path
 * to the store. A value the store refuses goes into sessionOnly_, where read() looks first, so the
 * getters follow it at once. Volume setters store the value and then pass it to the audio engine;
 * the language and fullscreen setters first ask the translator or window and store only what was
 * accepted. At launch apply() hands the kept values to the same receivers.
 */
#include "services/PlayerSettings.h"

#include <algorithm>

#include "content/Translator.h"
#include "core/Constants.h"
#include "core/LayoutContract.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/storage/SettingsStore.h"
#include "services/IListenerSettings.h"

namespace {

// The stored language: 0 the device's, else 1 + its place among the game's
// languages.
int storedLanguage(const std::string& code) {
    // The first language is stored as 1 and the second as 2. An unknown code gives 0, the same as
    // the device's choice, so callers must tell the two apart themselves. The numbers depend on
    // the list's order: reordering it would change what a stored number means.
    const auto& codes = contract::languages();
    const auto it = std::find(codes.begin(), codes.end(), code);
    return it == codes.end() ? 0 : static_cast<int>(it - codes.begin()) + 1;
}

// Percent to the engine's fraction: 50 becomes 0.5.
float level(int percent) { return static_cast<float>(percent) / static_cast<float>(PlayerSettings::kMaxVolume); }

}  // namespace

const std::shared_ptr<PlayerSettings>& PlayerSettings::session() {
    // Built once, on the first call. The host's window is given the finished shared pointer, which
    // the object could not supply from its own constructor.
    static const std::shared_ptr<PlayerSettings> settings = [] {
        auto made = std::make_shared<PlayerSettings>();
        engine::HostWindow::addListener(made);
        return made;
    }();
    return settings;
}

int PlayerSettings::read(const std::string& key, int defaultValue) const {
    // The store still holds the older value for such a key, so the session's value has to win.
    if (const auto it = sessionOnly_.find(key); it != sessionOnly_.end()) return it->second;
    return engine::Settings::get().getIntegerForKey(key, defaultValue);
}

bool PlayerSettings::write(const std::string& key, int value) {
    if (engine::Settings::get().setIntegerForKey(key, value)) {
        // Without this, a value refused earlier would go on hiding the one just stored.
        sessionOnly_.erase(key);
        return true;
    }
    ENGINE_LOG_WARN("settings: \"%s\" = %d is kept for this session only: the store did not take it", key.c_str(),
                    value);
    sessionOnly_[key] = value;
    return false;
}

PlayMode PlayerSettings::getMode() const {
    return HelperPlayMode::fromStored(read(Constants::getKeyPlayMode(), static_cast<int>(PlayMode::NORMAL)));
}

bool PlayerSettings::setMode(PlayMode mode) { return write(Constants::getKeyPlayMode(), static_cast<int>(mode)); }

int PlayerSettings::getMusicVolume() const {
    // Clamped on reading too: a stored 130 reads as 100.
    return std::clamp(read(Constants::getKeyMusicVolume(), kMaxVolume), 0, kMaxVolume);
}

int PlayerSettings::getEffectsVolume() const {
    return std::clamp(read(Constants::getKeyEffectsVolume(), kMaxVolume), 0, kMaxVolume);
}

bool PlayerSettings::setMusicVolume(int percent) {
    percent = std::clamp(percent, 0, kMaxVolume);
    const bool kept = write(Constants::getKeyMusicVolume(), percent);
    // Runs even when the store refused the value, so the player hears the change either way.
    engine::Audio::get().setMusicVolume(level(percent));
    return kept;
}

bool PlayerSettings::setEffectsVolume(int percent) {
    percent = std::clamp(percent, 0, kMaxVolume);
    const bool kept = write(Constants::getKeyEffectsVolume(), percent);
    engine::Audio::get().setEffectsVolume(level(percent));
    return kept;
}

std::string PlayerSettings::getLanguage() const {
    const int stored = read(Constants::getKeyLanguage(), 0);
    const auto& codes = contract::languages();
    // A stored 1 picks the first code. A number past the end of the list reads as the device's
    // choice.
    return stored >= 1 && static_cast<size_t>(stored) <= codes.size() ? codes[static_cast<size_t>(stored) - 1] : "";
}

bool PlayerSettings::setLanguage(const std::string& code) {
    // The empty code also maps to 0 but is a valid choice, hence the separate test.
    if (!code.empty() && storedLanguage(code) == 0) {
        ENGINE_LOG_ERROR("settings: the game has no language \"%s\"; the language stays as it is", code.c_str());
        return false;
    }
    // The table is switched before anything is written, so a failure here leaves the stored choice
    // alone and the listeners below already find the new texts.
    if (!Translator::useLanguage(code)) return false;
    const bool kept = write(Constants::getKeyLanguage(), storedLanguage(code));
    listeners_.forEach([](IListenerSettings& l) { l.onLanguageChanged(); });
    return kept;
}

bool PlayerSettings::isFullscreen() const { return read(Constants::getKeyFullscreen(), 0) != 0; }

bool PlayerSettings::setFullscreen(bool on) {
    if (!engine::HostWindow::get().setFullscreen(on)) return false;
    return write(Constants::getKeyFullscreen(), on ? 1 : 0);
}

void PlayerSettings::onFullscreenChanged(bool fullscreen) {
    // Skips the write when the value already matches, as when the change began in setFullscreen()
    // and was stored.
    if (isFullscreen() != fullscreen) static_cast<void>(write(Constants::getKeyFullscreen(), fullscreen ? 1 : 0));
}

void PlayerSettings::apply() const {
    engine::Audio::get().setMusicVolume(level(getMusicVolume()));
    engine::Audio::get().setEffectsVolume(level(getEffectsVolume()));
    static_cast<void>(Translator::useLanguage(getLanguage()));
    // Only turns fullscreen on; a stored 0 leaves the window as the host opened it.
    if (isFullscreen()) static_cast<void>(engine::HostWindow::get().setFullscreen(true));
}
