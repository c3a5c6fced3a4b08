#include "game/CommandOpenUseTool.h"

#include "app/ServiceLocator.h"
#include "game/CommandUseTool.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "windows/DataModalWindow.h"
#include "windows/IServiceDefaultModalData.h"
#include "windows/IServiceModalWindow.h"

namespace {
constexpr const char* kWindow = "TIMER";
constexpr const char* kSoundYes = "music/effects/common/sound_yes.mp3";
}  // namespace

CommandOpenUseTool::CommandOpenUseTool(TypeTool /*tool*/) {
    DataModals data;
    if (auto defaults = ServiceLocator::Instance()->getServiceDefaultData())
        data = defaults->getDataModalsById("USE_ENERGITC");
    auto it = data.getBtnHandlers().find("ok");
    const std::string title = it == data.getBtnHandlers().end() ? std::string() : it->second.text;
    auto use = std::make_shared<CommandUseTool>(std::make_shared<CommandTryClosePassedWindow>(kWindow),
                                                TypeTool::ENERGETIC);
    data.addBtnHandlers("ok", ItemForBtn(std::make_shared<CommandDecoratorAudio>(use, kSoundYes), title));
    data_ = std::make_shared<DataModalWindow>(data);
}

void CommandOpenUseTool::onPressEnded() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->putInQueue(kWindow, data_);
}
