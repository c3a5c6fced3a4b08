#include "game/CommandOpenAdsWindow.h"

#include "app/ServiceLocator.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/DataModalWindow.h"
#include "windows/IServiceDefaultModalData.h"
#include "windows/IServiceModalWindow.h"

namespace {
constexpr const char* kWindow = "TIMER";
constexpr const char* kSoundYes = "music/effects/common/sound_yes.mp3";

std::string titleOf(const DataModals& data, const std::string& path) {
    auto it = data.getBtnHandlers().find(path);
    return it == data.getBtnHandlers().end() ? std::string() : it->second.text;
}
}  // namespace

CommandOpenAdsWindow::CommandOpenAdsWindow(std::shared_ptr<IStrategyBtn> ok, std::shared_ptr<IStrategyBtn> cancel) {
    DataModals data;
    if (auto defaults = ServiceLocator::Instance()->getServiceDefaultData())
        data = defaults->getDataModalsById("ADS_VIEW");
    data.addBtnHandlers("cancel", ItemForBtn(std::move(cancel), titleOf(data, "cancel")));
    data.addBtnHandlers("ok", ItemForBtn(std::make_shared<CommandDecoratorAudio>(std::move(ok), kSoundYes),
                                         titleOf(data, "ok")));
    data_ = std::make_shared<DataModalWindow>(data);
}

void CommandOpenAdsWindow::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    modals->closeAll();
    modals->tryOpen(kWindow, data_);
}
