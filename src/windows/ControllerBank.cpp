/*
 * Writes the bank's current tab, balances and pack prices into its window through the window
 * service. tab_ is the only state that tab presses and requests change, and setCurrentTab turns it
 * into pictures and visible panels. beforeOpen refreshes the balances and prices, and it pauses
 * the music that beforeClose resumes.
 */
#include "windows/ControllerBank.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "services/IUserService.h"
#include "core/IServiceModalWindow.h"
#include "core/CallbackBtnData.h"
#include "monetisation/IServiceIAP.h"
#include "monetisation/ProductIAP.h"

namespace {
constexpr const char* kPanelOn = "modals/bank/panel_on.png";
constexpr const char* kPanelOff = "modals/bank/panel_off.png";
}  // namespace

void ControllerBank::setCurrentTab() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    // With tab_ at CRYSTALL, offTab is "monet_tab", onTab is "crystal_tab", and only
    // "keeper_crystal" is shown.
    const bool crystals = tab_ == BankTab::CRYSTALL;
    const char* offTab = crystals ? "monet_tab" : "crystal_tab";
    const char* onTab = crystals ? "crystal_tab" : "monet_tab";
    modals->loadTexturesToBtn(kWindow, offTab, kPanelOff, kPanelOn);
    // The current tab gets the on picture in both places, while the other tab gets the off picture
    // first and the on picture second.
    modals->loadTexturesToBtn(kWindow, onTab, kPanelOn, kPanelOn);
    modals->setIsVisible(kWindow, "keeper_money", !crystals);
    modals->setIsVisible(kWindow, "keeper_crystal", crystals);
}

void ControllerBank::onPressEnded() { setCurrentTab(); }
void ControllerBank::init() { setCurrentTab(); }

void ControllerBank::onChangeTab(BankTab tab) {
    tab_ = tab;
    setCurrentTab();
}

void ControllerBank::sendRequest(const std::string& request) {
    tab_ = request == "crystall" ? BankTab::CRYSTALL : BankTab::MONET;
    setCurrentTab();
}

void ControllerBank::beforeOpen() {
    auto audio = ServiceLocator::Instance()->getServiceAudio();
    if (audio && audio->isEnable()) audio->pause();
    // Calls the listener method directly to fill both counters; its first argument is ignored.
    onChange(false, TypeUserData::CRYSTALL);
    onChange(false, TypeUserData::MONET);
    showPrices();
}

std::string ControllerBank::priceOf(const std::string& product) {
    auto iap = ServiceLocator::Instance()->getServiceIAP();
    // A missing purchase service and an unknown product both end as an empty string, which
    // showPrices turns into "Buy!".
    auto found = iap ? iap->getProductById(product) : nullptr;
    return found ? found->getLocalizedPrice() : std::string();
}

void ControllerBank::showPrices() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    for (const PackButton& pack : packs_) {
        const std::string price = priceOf(pack.product);
        // Title and command travel in one ItemForBtn, so the pack's command is given again each
        // time the price is written.
        modals->setCommandOnBtn(kWindow, CallbackBtnData(pack.path, ItemForBtn(pack.command, price.empty() ? "Buy!" : price)));
    }
}

void ControllerBank::beforeClose() {
    auto audio = ServiceLocator::Instance()->getServiceAudio();
    if (audio && audio->isEnable()) audio->resume();
}

// Rewrites only the counter of the kind that changed; other kinds of user data are ignored.
void ControllerBank::onChange(bool, TypeUserData kind) {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    auto user = locator->getUserService();
    if (!modals || !user) return;
    if (kind == TypeUserData::CRYSTALL)
        modals->loadDeferredText(kWindow, "crystal_tab.txt",
                                 std::to_string(user->getCountCurrencyByType(TypeCurrency::CRYSTALL)));
    else if (kind == TypeUserData::MONET)
        modals->loadDeferredText(kWindow, "monet_tab.txt", std::to_string(user->getMonet()));
}

void CommandChangeTabBank::onPressEnded() {
    // Locked before the sound, so a button whose controller is gone stays silent.
    auto controller = controller_.lock();
    if (!controller) return;
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(kSound);
    controller->onChangeTab(tab_);
}
