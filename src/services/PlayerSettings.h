#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/core/ListenerList.h"
#include "engine/platform/HostWindow.h"
#include "services/PlayMode.h"

class IListenerSettings;

// The player's settings: the way to play, the music and effects volumes (in
// percent), the language and fullscreen. Each is kept in the settings store
// and read from it at every call, so a second instance over the same store
// sees what a restart would.
//
// A change the store refuses (it logs why) still holds for this session:
// the value is kept here instead and isKeptForSessionOnly() says so, for the
// settings window to tell the player. A later change the store takes ends
// that for its key.
//
// Changes act at once: a volume reaches the audio engine's channel, the
// language the language table (then the listeners), fullscreen the host's
// window. The way to play is read when a game starts. Main thread only.
class PlayerSettings : public engine::IHostWindowListener, public std::enable_shared_from_this<PlayerSettings> {
public:
    // The process's settings, listening to the host's window.
    static const std::shared_ptr<PlayerSettings>& session();

    static constexpr int kMaxVolume = 100;

    PlayMode getMode() const;
    // Each set returns whether the store kept the change.
    bool setMode(PlayMode mode);
    int getMusicVolume() const;
    int getEffectsVolume() const;
    // Clamped to 0..100.
    bool setMusicVolume(int percent);
    bool setEffectsVolume(int percent);
    // The player's choice, "en" or "ru"; "" while the device language
    // decides.
    std::string getLanguage() const;
    // False, with nothing changed, for a language the game has no table for.
    bool setLanguage(const std::string& code);
    bool isFullscreen() const;
    // False, with nothing changed, where the window cannot fill the screen.
    bool setFullscreen(bool on);

    bool isKeptForSessionOnly() const { return !sessionOnly_.empty(); }

    // Hands what is stored to the audio engine, the language table (before
    // it is first read, at launch) and the window.
    void apply() const;

    void addListener(const std::shared_ptr<IListenerSettings>& listener) { listeners_.add(listener); }

    void onFocusChanged(bool) override {}
    // The host's own way into fullscreen (F11) is remembered like the window's.
    void onFullscreenChanged(bool fullscreen) override;

private:
    int read(const std::string& key, int defaultValue) const;
    bool write(const std::string& key, int value);

    std::map<std::string, int> sessionOnly_;
    engine::ListenerList<IListenerSettings> listeners_;
};
