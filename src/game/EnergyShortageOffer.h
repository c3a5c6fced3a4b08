#pragma once

#include <memory>

#include "core/GameFacts.h"

class DataModalWindow;

// What a location offers when the player is short of the energy it costs:
// use an energy tool they own, buy one, or (with neither possible) be
// invited to the bank (in "TIMER") or offered a video (in the three-button
// window). The menu's play buttons and the card after a lost round open the
// same offer.
class EnergyShortageOffer {
public:
    enum class Kind {
        // Nothing to use or buy: the invitation to buy an energy tool, in "TIMER".
        INVITE,
        // Nothing to use or buy: a rewarded video, in "INFO_WITH_THREE_BTNS".
        VIDEO
    };
    static constexpr const char* kWindow = facts::window::kTimer;
    static constexpr const char* kThreeButtonsWindow = facts::window::kThreeButtons;

    explicit EnergyShortageOffer(Kind kind);
    // Opens the window that fits the player's tools and coins now; false
    // when a window is already open.
    bool open() const;

    std::shared_ptr<DataModalWindow> getNotEnergyData() const { return notEnergy_; }
    std::shared_ptr<DataModalWindow> getBuyEnergyData() const { return buyEnergy_; }
    std::shared_ptr<DataModalWindow> getUseEnergyData() const { return useEnergy_; }

private:
    std::shared_ptr<DataModalWindow> notEnergy_;
    std::shared_ptr<DataModalWindow> buyEnergy_;
    std::shared_ptr<DataModalWindow> useEnergy_;
    Kind kind_;
};
