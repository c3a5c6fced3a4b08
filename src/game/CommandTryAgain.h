#pragma once

#include <memory>
#include <string>

#include "core/IStrategyBtn.h"

class EnergyShortageOffer;

// "Try again" on the card after a lost round: the same location once more,
// by the menu's rules. The energy it costs is spent, and the game starts
// (an interstitial first when one is due and the player has more than one
// star, as from the menu); short of energy, the menu's offer opens instead
// and the card comes back when it closes.
class CommandTryAgain final : public BaseStrategyBtn {
public:
    static constexpr float kFadeSeconds = 0.5f;

    explicit CommandTryAgain(std::string locationId);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string locationId_;
    std::shared_ptr<EnergyShortageOffer> offer_;
};
