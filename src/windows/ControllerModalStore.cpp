/*
 * Drives the store's tabs and its coin and crystal counters. A request is kept and mapped to a
 * category, whose stored command is then run; opening the window repeats the kept request, and a
 * player data change rewrites both counters.
 */
#include "windows/ControllerModalStore.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "services/IUserService.h"
#include "core/IServiceModalWindow.h"
#include "core/IStrategyBtn.h"

ControllerModalStore::ControllerModalStore(std::map<Category, std::shared_ptr<IStrategyBtn>> tabs)
    : tabs_(std::move(tabs)) {}

// Both counters are rewritten whatever kind of data changed.
void ControllerModalStore::onChange(bool, TypeUserData) {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    auto user = locator->getUserService();
    if (!modals || !user) return;
    modals->loadDeferredText(kWindow, "container_money_cristal.monet_txt", std::to_string(user->getMonet()));
    modals->loadDeferredText(kWindow, "container_money_cristal.crystall_text",
                             std::to_string(user->getCountCurrencyByType(TypeCurrency::CRYSTALL)));
}

void ControllerModalStore::beforeOpen() { sendRequest(request_); }

void ControllerModalStore::sendRequest(const std::string& request) {
    request_ = request;
    onChange(request == "tools" ? Category::TOOLS : Category::ENERGY);
}

void ControllerModalStore::onChange(Category category) {
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(kTabSound);
    auto it = tabs_.find(category);
    // A category without a tab falls back to the tools; the sound has already played.
    if (it == tabs_.end()) it = tabs_.find(Category::TOOLS);
    if (it != tabs_.end() && it->second) it->second->onPressEnded();
}
