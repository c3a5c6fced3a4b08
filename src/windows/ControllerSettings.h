#pragma once

#include <memory>
#include <string>

#include "core/GameFacts.h"
#include "services/PlayMode.h"
#include "windows/IModalController.h"

// Controller of the settings window ("SETTINGS_MODAL"): the way to play,
// the music and effects volumes in steps of 10 %, the language and
// fullscreen, each written to the player's settings as it is chosen and
// shown at once (the chosen button lit, the levels and their values, the
// fullscreen row only where the window can fill the screen, and a line when
// the store did not keep a choice). Every opening shows the settings as
// they are then.
//
// A new language closes the window, lets the menu build itself again in it
// and opens the window again, so every text it shows is in the new
// language. The window's close button is wired by whoever opens it: a
// plain close in the menu, the game going on in a game.
class ControllerSettings final : public IModalController, public std::enable_shared_from_this<ControllerSettings> {
public:
    static constexpr const char* kWindow = facts::window::kSettings;
    static constexpr const char* kData = facts::data::kSettings;
    static constexpr int kVolumeStep = 10;
    // Played at the new effects level, so the player hears it.
    static constexpr const char* kEffectsSample = "music/effects/object_found.mp3";
    static constexpr const char* kOn = "modals/store/images/buy_button_on.png";
    static constexpr const char* kOff = "modals/store/images/buy_button.png";
    static constexpr const char* kLevel = "modals/settings/level.png";

    // Wires the window's choice buttons, its close button (a plain close)
    // and a fresh controller; the window catalogue calls it.
    static void wire();

    void chooseMode(PlayMode mode);
    void stepMusic(int delta);
    void stepEffects(int delta);
    void chooseLanguage(const std::string& code);
    void chooseFullscreen(bool on);

    void beforeOpen() override { refresh(); }
    void beforeClose() override {}
    void sendRequest(const std::string&) override {}

private:
    // Writes the settings as they are into the window (at once while it is
    // open, else at its next opening).
    void refresh();
};
