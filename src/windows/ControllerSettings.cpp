/*
 * Wires the settings window and carries out its choices. wire() gives each choice button a command
 * with a weak pointer to one controller, then hands that controller to the window service. A
 * pressed button locks the pointer and calls a choose or step method, which writes to the
 * session's PlayerSettings and has refresh() redraw the window from the stored values. A language
 * choice instead closes the window and opens it again. light() and showLevel() use the service
 * unchecked, so refresh() checks it first.
 */
#include "windows/ControllerSettings.h"

#include <functional>

#include "audio/IAudioService.h"
#include "content/Translator.h"
#include "core/CallbackBtnData.h"
#include "core/IServiceModalWindow.h"
#include "core/IStrategyBtn.h"
#include "core/LayoutContract.h"
#include "core/ServiceLocator.h"
#include "engine/platform/HostWindow.h"
#include "engine/ui/ImageView.h"
#include "services/PlayerSettings.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandTryClosePassedWindow.h"

namespace {

namespace s = contract::settings;

constexpr const char* kClickSound = "music/effects/sound_change_tab_inventory_or_store.mp3";
constexpr const char* kCloseSound = "music/effects/sound_out_from_inventory.mp3";

// Looked up afresh at each call and may be null; wire(), refresh() and chooseLanguage() test it.
std::shared_ptr<IServiceModalWindow> modals() { return ServiceLocator::Instance()->getServiceModalsWindow(); }

// One choice of the window: runs on the controller while it is there.
class CommandSettingsChoice final : public BaseStrategyBtn {
public:
    using Choice = std::function<void(ControllerSettings&)>;
    CommandSettingsChoice(std::weak_ptr<ControllerSettings> controller, Choice choice)
        : controller_(std::move(controller)), choice_(std::move(choice)) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override {
        // The lock keeps the controller alive until the choice returns; once the controller is
        // gone, a press does nothing.
        if (auto controller = controller_.lock()) choice_(*controller);
    }

private:
    std::weak_ptr<ControllerSettings> controller_;
    Choice choice_;
};

struct ModeButton {
    const char* path;
    PlayMode mode;
};
constexpr ModeButton kModes[] = {
    {s::kModeRelaxed, PlayMode::RELAXED}, {s::kModeNormal, PlayMode::NORMAL}, {s::kModeExpert, PlayMode::EXPERT}};

struct LanguageButton {
    const char* path;
    const char* code;
};
constexpr LanguageButton kLanguages[] = {{s::kLanguageEn, "en"}, {s::kLanguageRu, "ru"}};

// The same picture serves both button states, so pressing does not change how a choice looks.
void light(const char* path, bool on) {
    const char* picture = on ? ControllerSettings::kOn : ControllerSettings::kOff;
    modals()->loadTexturesToBtn(ControllerSettings::kWindow, path, picture, picture);
}

// Builds a new bar for each change: at 40 the level holds a bar created with 40.0 and the value
// reads "40 %".
void showLevel(const char* level, const char* value, int percent) {
    modals()->replaceAllChildWithNewNode(ControllerSettings::kWindow, level,
                                         engine::ui::LoadingBar::create(ControllerSettings::kLevel,
                                                                        static_cast<float>(percent)));
    modals()->loadDeferredText(ControllerSettings::kWindow, value, std::to_string(percent) + " %");
}

void playEffect(const char* path) {
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(path);
}

}  // namespace

void ControllerSettings::wire() {
    auto service = modals();
    if (!service) return;
    // Must be owned by a shared_ptr, because chooseLanguage() calls shared_from_this().
    auto controller = std::make_shared<ControllerSettings>();
    std::weak_ptr<ControllerSettings> weak = controller;
    auto button = [&](const char* path, const std::string& title, CommandSettingsChoice::Choice choice,
                      const char* sound = kClickSound) {
        auto command = std::make_shared<CommandSettingsChoice>(weak, std::move(choice));
        // A null sound leaves the command bare; otherwise the audio decorator wraps it. The cast
        // gives both branches of the conditional a common type.
        service->setCommandOnBtn(kWindow,
                                 CallbackBtnData(path, ItemForBtn(sound ? std::make_shared<CommandDecoratorAudio>(
                                                                              command, sound)
                                                                        : std::shared_ptr<IStrategyBtn>(command),
                                                                  title)));
    };
    for (const ModeButton& b : kModes)
        button(b.path, HelperPlayMode::getTextKey(b.mode), [mode = b.mode](ControllerSettings& c) { c.chooseMode(mode); });
    // The effects buttons sound at the new level themselves.
    button(s::kMusicDown, "", [](ControllerSettings& c) { c.stepMusic(-kVolumeStep); });
    button(s::kMusicUp, "", [](ControllerSettings& c) { c.stepMusic(kVolumeStep); });
    button(s::kEffectsDown, "", [](ControllerSettings& c) { c.stepEffects(-kVolumeStep); }, nullptr);
    button(s::kEffectsUp, "", [](ControllerSettings& c) { c.stepEffects(kVolumeStep); }, nullptr);
    for (const LanguageButton& b : kLanguages)
        button(b.path, std::string("lang_") + b.code,
               [code = std::string(b.code)](ControllerSettings& c) { c.chooseLanguage(code); });
    button(s::kFullscreenOn, "fullscreen_on", [](ControllerSettings& c) { c.chooseFullscreen(true); });
    button(s::kFullscreenOff, "fullscreen_off", [](ControllerSettings& c) { c.chooseFullscreen(false); });
    service->setCommandOnBtn(
        kWindow, CallbackBtnData(s::kClose, ItemForBtn(std::make_shared<CommandDecoratorAudio>(
                                                           std::make_shared<CommandTryClosePassedWindow>(kWindow),
                                                           kCloseSound),
                                                       "")));
    // The commands hold the controller weakly, so after wire() returns they work only while the
    // service or another owner keeps it.
    service->setController(kWindow, controller);
}

void ControllerSettings::refresh() {
    auto service = modals();
    if (!service) return;
    const PlayerSettings& settings = *PlayerSettings::session();
    const PlayMode mode = settings.getMode();
    // Writes all the buttons, lit or not, so the former choice goes dark: after a change from
    // NORMAL to EXPERT, the NORMAL button gets kOff.
    for (const ModeButton& b : kModes) light(b.path, b.mode == mode);
    service->loadDeferredText(kWindow, s::kModeText, HelperPlayMode::getTextKey(mode) + "_desc");
    showLevel(s::kMusicLevel, s::kMusicValue, settings.getMusicVolume());
    showLevel(s::kEffectsLevel, s::kEffectsValue, settings.getEffectsVolume());
    // Compares with the table in use, not the saved language, so the lit button matches the texts
    // on screen.
    const std::string language = Translator::getTableCode();
    for (const LanguageButton& b : kLanguages) light(b.path, language == b.code);
    service->setIsVisible(kWindow, s::kFullscreenRow, engine::HostWindow::get().canBeFullscreen());
    light(s::kFullscreenOn, settings.isFullscreen());
    light(s::kFullscreenOff, !settings.isFullscreen());
    service->setIsVisible(kWindow, s::kNotSaved, settings.isKeptForSessionOnly());
}

void ControllerSettings::chooseMode(PlayMode mode) {
    // The setter's result is dropped because refresh() reads isKeptForSessionOnly() and shows the
    // not-saved line from that.
    static_cast<void>(PlayerSettings::session()->setMode(mode));
    refresh();
}

void ControllerSettings::stepMusic(int delta) {
    auto settings = PlayerSettings::session();
    // The sum is not clamped here: 50 with a step of -10 asks for 40, and refresh() shows whatever
    // value the settings then hold.
    static_cast<void>(settings->setMusicVolume(settings->getMusicVolume() + delta));
    refresh();
}

void ControllerSettings::stepEffects(int delta) {
    auto settings = PlayerSettings::session();
    static_cast<void>(settings->setEffectsVolume(settings->getEffectsVolume() + delta));
    // Must follow the setter, or the sample would sound at the old level.
    playEffect(kEffectsSample);
    refresh();
}

void ControllerSettings::chooseLanguage(const std::string& code) {
    // Both must match to skip: if the texts are already in this language but another one is saved,
    // the choice still has to be stored.
    if (Translator::getTableCode() == code && PlayerSettings::session()->getLanguage() == code) return;
    // Keep this controller through the closing: the menu built again wires
    // the window with a new one.
    auto self = shared_from_this();
    auto service = modals();
    if (!service) return;
    // The window closes before the language changes and opens only afterwards, so beforeOpen()
    // refreshes it with the change already made.
    service->close(kWindow);
    static_cast<void>(PlayerSettings::session()->setLanguage(code));
    service->tryOpen(kWindow, kData);
}

void ControllerSettings::chooseFullscreen(bool on) {
    static_cast<void>(PlayerSettings::session()->setFullscreen(on));
    refresh();
}
