#pragma once

#include <string>

namespace engine {

// The interstitial advert plug-in: full-screen adverts by placement name.
// Fire and forget: nothing is reported back. Main thread only.
class IInterstitialPlugin {
public:
    virtual ~IInterstitialPlugin() = default;
    virtual void init() = 0;
    // Loads an advert for the placement so that a later show() can display it.
    virtual void cache(const std::string& placement) = 0;
    // Displays the cached advert of the placement, if there is one; showing
    // uses it up.
    virtual void show(const std::string& placement) = 0;
};

}  // namespace engine
