/*
 * Builds the coffee offer once and queues it on each press, with its "ok" button set up as a chain
 * of commands.
 */
#include "game/CommandOpenUseTool.h"

#include "app/GameFacts.h"
#include "app/ServiceLocator.h"
#include "game/CommandUseTool.h"
#include "game/WindowDataButtons.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "windows/DataModalWindow.h"
#include "windows/IServiceModalWindow.h"

CommandOpenUseTool::CommandOpenUseTool(TypeTool) {
    DataModals data = window_data::byId(facts::data::kUseEnergetic);
    // From the outside in: the sound, the use of the tool, then the closing of the window. The
    // close is the next command of CommandUseTool, so a tool that could not be used leaves the
    // offer open.
    window_data::setButton(
        data, "ok",
        std::make_shared<CommandDecoratorAudio>(
            std::make_shared<CommandUseTool>(std::make_shared<CommandTryClosePassedWindow>(facts::window::kTimer),
                                             TypeTool::ENERGETIC),
            "music/effects/common/sound_yes.mp3"));
    data_ = std::make_shared<DataModalWindow>(data);
}

void CommandOpenUseTool::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->putInQueue(facts::window::kTimer, data_);
}
