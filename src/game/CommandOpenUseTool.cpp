/*
 * Builds the coffee offer once and queues the same data on each press. Its "ok" is three commands
 * deep: the sound wraps the use of the tool, which in turn is given the command for the timer
 * window.
 */
#include "game/CommandOpenUseTool.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "windows/CommandUseTool.h"
#include "game/WindowDataButtons.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "core/DataModalWindow.h"
#include "core/IServiceModalWindow.h"

CommandOpenUseTool::CommandOpenUseTool(TypeTool) {
    DataModals data = window_data::byId(facts::data::kUseEnergetic);
    window_data::setButton(
        data, "ok",
        std::make_shared<CommandDecoratorAudio>(
            std::make_shared<CommandUseTool>(std::make_shared<CommandTryClosePassedWindow>(facts::window::kTimer),
                                             TypeTool::ENERGETIC),
            "music/effects/common/sound_yes.mp3"));
    data_ = std::make_shared<DataModalWindow>(data);
}

// Unlike CommandOpenAdsWindow, this queues the offer and closes nothing itself.
void CommandOpenUseTool::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->putInQueue(facts::window::kTimer, data_);
}
