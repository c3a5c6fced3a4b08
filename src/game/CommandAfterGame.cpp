/*
 * Builds two offers for the end of a game's time in the constructor and picks one of them on each
 * press. In both, "cancel" and "menu" run the declining command, while "ok" either spends a watch
 * or goes to the location store for one. A press first rewires the bank's exit button, then clears
 * the open windows, and last queues the offer that fits the tools owned at that moment.
 */
#include "game/CommandAfterGame.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "game/CommandGoMenu.h"
#include "game/CommandRecallAfterGame.h"
#include "game/CommandUseTime.h"
#include "core/IGameController.h"
#include "game/WindowDataButtons.h"
#include "services/IServiceTools.h"
#include "core/CallbackBtnData.h"
#include "windows/ClosePassedWindowAndRunCommand.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandLocationStoreHook.h"
#include "windows/CommandOpenLocationStore.h"
#include "core/DataModalWindow.h"
#include "core/IServiceModalWindow.h"

namespace {

constexpr const char* kSoundYes = "music/effects/common/sound_yes.mp3";
constexpr const char* kSoundNo = "music/effects/common/sound_no.mp3";

std::shared_ptr<IStrategyBtn> withSound(std::shared_ptr<IStrategyBtn> command, const char* sound) {
    return std::make_shared<CommandDecoratorAudio>(std::move(command), sound);
}

}  // namespace

CommandAfterGame::CommandAfterGame(engine::Node*, const std::shared_ptr<IGameController>& controller,
                                   std::shared_ptr<IStrategyBtn> declined)
    : controller_(controller) {
    // Closing either offer with its cross is declining it, as "No" is: a
    // window merely closed would leave the game standing at 0 seconds with
    // nothing to do but be offered the same again.
    if (!declined) declined = std::make_shared<CommandGoMenu>();
    // Each call makes a new sound wrapper around the same declining command, so the four buttons
    // share the command but not the wrapper.
    auto decline = [declined] { return withSound(declined, kSoundNo); };
    DataModals useWatch = window_data::byId(facts::data::kTimerTool);
    window_data::setButton(useWatch, "cancel", decline());
    window_data::setButton(useWatch, "menu", decline());
    window_data::setButton(useWatch, "ok", withSound(std::make_shared<CommandUseTime>(controller), kSoundYes));
    useWatch_ = std::make_shared<DataModalWindow>(useWatch);

    DataModals buyTime = window_data::byId(facts::data::kBuyTimer);
    window_data::setButton(buyTime, "cancel", decline());
    window_data::setButton(buyTime, "menu", decline());
    auto openStore = std::make_shared<CommandOpenLocationStore>(
        "timer", std::make_shared<CommandLocationStoreHook>(controller, TypeTool::TIMER));
    window_data::setButton(buyTime, "ok",
                           withSound(std::make_shared<ClosePassedWindowAndRunCommand>(kWindow, openStore), kSoundYes));
    buyTime_ = std::make_shared<DataModalWindow>(buyTime);
}

void CommandAfterGame::onPressEnded() {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    // Without the window service nothing at all happens, as there is nowhere to show an offer.
    if (!modals) return;
    // Leaving a bank opened from the offer brings the offer back.
    auto backToOffer = std::make_shared<ClosePassedWindowAndRunCommand>(
        facts::window::kBank, std::make_shared<CommandRecallAfterGame>(controller_.lock()));
    // ComponentPointer::onOk sets a command on this same bank button, so it is set again on each
    // press and not once in the constructor. If the controller is already gone, the recall command
    // does nothing.
    modals->setCommandOnBtn(facts::window::kBank, CallbackBtnData("exit", ItemForBtn(backToOffer, "")));
    modals->closeAll();
    auto tools = locator->getServiceTools();
    // Asked on each press, so a watch gained since the last offer switches the player from buying
    // to using. A missing tool service counts as owning none.
    const bool hasWatch = tools && tools->canUseTool(TypeTool::TIMER);
    modals->putInQueue(kWindow, hasWatch ? useWatch_ : buyTime_);
}
