#pragma once

#include <memory>

class ICallBackAds;

class IServiceAds {
public:
    virtual ~IServiceAds() = default;
    // A rewarded video whose callback is a new DefaultCbAds.
    virtual bool tryShowMonetPaidAds() = 0;
    // True when a video was started (not when it was watched).
    virtual bool tryShowMonetPaidAds(std::shared_ptr<ICallBackAds> callback) = 0;
    // An interstitial, unless the player ever bought anything.
    virtual bool tryShowUnPaidAds() = 0;
};
