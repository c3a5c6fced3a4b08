#pragma once

#include <memory>
#include <string>
#include <vector>

#include <memory>
#include <string>

#include "core/GameFacts.h"
#include "services/IListenerUserState.h"
#include "windows/IModalController.h"
#include "core/IStrategyBtn.h"

// The two tabs of the bank.
enum class BankTab { MONET = 0, CRYSTALL = 1 };

class IControllerBank {
public:
    virtual ~IControllerBank() = default;
    virtual void init() = 0;
    virtual void onChangeTab(BankTab tab) = 0;
};

// Controller of the bank ("BANK"). It is also the window's command before
// open, so every opening shows the current tab, which survives closing and
// reopening. While the bank is open the background music is paused (when
// sound is on). The two counters on the tab buttons follow the player data.
// Everything goes through the window service: at once while the bank is
// open, at its next opening otherwise.
class ControllerBank final : public BaseStrategyBtn,
                             public IControllerBank,
                             public IModalController,
                             public IListenerUserState {
public:
    static constexpr const char* kWindow = facts::window::kBank;

    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
    void beforeOpen() override;
    void beforeClose() override;
    // "crystall" turns to the crystal tab, anything else to the coin tab.
    void sendRequest(const std::string& request) override;
    void init() override;
    void onChangeTab(BankTab tab) override;
    void onChange(bool animated, TypeUserData kind) override;

    BankTab getCurrentTab() const { return tab_; }

    // A pack's buy button: at every opening it is titled with the pack's
    // price as the store gives it ("Buy!" while the store has not said).
    struct PackButton {
        std::string path;
        std::string product;
        std::shared_ptr<IStrategyBtn> command;
    };
    void setPackButtons(std::vector<PackButton> buttons) { packs_ = std::move(buttons); }
    // The store's price of `product`, empty when it has none yet.
    static std::string priceOf(const std::string& product);

private:
    void setCurrentTab();
    void showPrices();
    std::vector<PackButton> packs_;
    BankTab tab_ = BankTab::MONET;
};

// A tab button of the bank: the tab sound, then the tab, while the bank's
// controller exists.
class CommandChangeTabBank final : public BaseStrategyBtn {
public:
    static constexpr const char* kSound = "music/effects/sound_change_bank_tab.mp3";
    CommandChangeTabBank(BankTab tab, const std::shared_ptr<IControllerBank>& controller)
        : tab_(tab), controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    BankTab tab_;
    std::weak_ptr<IControllerBank> controller_;
};
