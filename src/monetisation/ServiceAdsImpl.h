/*
 * Declares the ads service that checks whether an ad may run and asks the plug-ins to show it.
 */
#pragma once

#include "monetisation/IServiceAds.h"

class ServiceAdsImpl final : public IServiceAds {
public:
    // The first construction in the process installs the rewarded-video listener.
    explicit ServiceAdsImpl(int monetForVideo);

    bool tryShowMonetPaidAds() override;
    bool tryShowMonetPaidAds(std::shared_ptr<ICallBackAds> callback) override;
    bool tryShowUnPaidAds() override;

    int getMonetForVideo() const { return monetForVideo_; }

    static constexpr const char* kPlacementInterstitial = "ads_when_fail";
    static constexpr const char* kZoneRewarded = "show_ads";

private:
    // The constructor copies this into ExecutorAwardAds, which pays from its own copy, so changing
    // this field alone would not change the award.
    int monetForVideo_;
};
