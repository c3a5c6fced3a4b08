/*
 * Connects the location store, the bank invitation and the reward windows to their controller,
 * button commands and closing sounds. Each method asks the service locator for the window service
 * and returns without wiring when there is none, so a call made before that service exists has no
 * effect and has to be repeated.
 */
#include "windows/HelperInitializator.h"

#include <memory>

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/IUserService.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandOpenBank.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "windows/ControllerLocationStore.h"
#include "windows/HelperControllerLocStore.h"
#include "core/IServiceModalWindow.h"

void HelperInitializator::initStoreLocation() {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return;
    const char* window = HelperControllerLocStore::kWindow;
    auto controller = std::make_shared<ControllerLocationStore>();
    // One controller object serves two sides: the window service gets it for the window, the user
    // service as a listener. Each call makes a new one; without a user service the window is still
    // wired.
    modals->setController(window, controller);
    ControllerLocationStore::showCrystals();
    modals->setCommandOnBtn(
        window, CallbackBtnData("menu", ItemForBtn(std::make_shared<CommandTryClosePassedWindow>(window), "")));
    if (auto user = locator->getUserService()) user->addListener(controller);
}

void HelperInitializator::initInviteBankWindow() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    // The sound command wraps the bank command, so the button carries a single command.
    auto command = std::make_shared<CommandDecoratorAudio>(std::make_shared<CommandOpenBankAndClosePassed>(facts::window::kBankInvite),
                                                           "music/effects/common/sound_yes.mp3");
    modals->setCommandOnBtn(facts::window::kBankInvite, CallbackBtnData("ok", ItemForBtn(command, "Bank")));
}

void HelperInitializator::initAudio() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    modals->setAudioEffectOnClose(facts::window::kAwardMonet, "music/effects/coin_effect.mp3");
    modals->setAudioEffectOnClose(facts::window::kAwardCrystal, "music/effects/coin_effect.mp3");
    modals->setAudioEffectOnClose(facts::window::kAwardEnergy, "music/effects/coffee.mp3");
    modals->setAudioEffectOnClose(facts::window::kAwardEnergetic, "music/effects/coin_effect.mp3");
}
