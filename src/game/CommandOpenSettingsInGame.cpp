/*
 * Swaps the exit question for the settings window and leaves the resuming of the game to that
 * window's close button.
 */
#include "game/CommandOpenSettingsInGame.h"

#include "core/CallbackBtnData.h"
#include "core/GameFacts.h"
#include "core/IGameController.h"
#include "core/IServiceModalWindow.h"
#include "core/ServiceLocator.h"
#include "game/CommandContinueGameImpl.h"
#include "windows/CommandDecoratorAudio.h"

namespace {
constexpr const char* kCloseSound = "music/effects/sound_out_from_inventory.mp3";
}  // namespace

void CommandOpenSettingsInGame::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    auto controller = controller_.lock();
    // Both are checked before anything closes: with the question gone and no controller to resume,
    // the player would have no way back into the game.
    if (!modals || !controller) return;
    modals->close(facts::window::kThreeButtons);
    auto goOn = std::make_shared<CommandContinueGameImpl>(controller, facts::window::kSettings);
    // Set before the window opens, and on each press, so the button always refers to the current
    // controller.
    modals->setCommandOnBtn(facts::window::kSettings,
                            CallbackBtnData(contract::settings::kClose,
                                            ItemForBtn(std::make_shared<CommandDecoratorAudio>(goOn, kCloseSound), "")));
    modals->tryOpen(facts::window::kSettings, facts::data::kSettings);
}
