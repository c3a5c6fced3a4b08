/*
 * Prepares the video offer once in the constructor and opens that same data on each press. The
 * "ok" command is wrapped with a sound, while "cancel" is used as given, so a caller that wants a
 * sound there must wrap it beforehand.
 */
#include "game/CommandOpenAdsWindow.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "game/WindowDataButtons.h"
#include "windows/CommandDecoratorAudio.h"
#include "core/DataModalWindow.h"
#include "core/IServiceModalWindow.h"

CommandOpenAdsWindow::CommandOpenAdsWindow(std::shared_ptr<IStrategyBtn> ok, std::shared_ptr<IStrategyBtn> cancel) {
    DataModals data = window_data::byId(facts::data::kAdsView);
    window_data::setButton(data, "cancel", std::move(cancel));
    window_data::setButton(data, "ok",
                           std::make_shared<CommandDecoratorAudio>(std::move(ok), "music/effects/common/sound_yes.mp3"));
    data_ = std::make_shared<DataModalWindow>(data);
}

void CommandOpenAdsWindow::onPressEnded() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    // Closing comes first because the end-of-time offers use this same window id.
    modals->closeAll();
    modals->tryOpen(facts::window::kTimer, data_);
}
