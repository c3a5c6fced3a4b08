#pragma once

#include "windows/ACommandZoomBtn.h"

// The bank's video offer: a rewarded video whose reward opens the coin-award
// window and credits the coins.
class CommandShowBankPaidAds final : public ACommandZoomBtn {
public:
    using ACommandZoomBtn::onPressEnded;
    void onPressEnded() override;
};
