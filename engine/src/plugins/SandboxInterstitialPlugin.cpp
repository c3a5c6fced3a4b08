/*
 * Stands in for an advert network by logging each init, cache and show call and keeping the set of
 * loaded placements. show() needs a cache() of the same placement before it, and only a show that
 * finds one reaches the hook. Caching a placement twice still pays for one display.
 */
#include "engine/plugins/SandboxInterstitialPlugin.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

void SandboxInterstitialPlugin::init() {
    calls_.push_back({InterstitialCall::Op::Init, "", false});
    ENGINE_LOG_INFO("sandbox interstitial: init");
}

void SandboxInterstitialPlugin::cache(const std::string& placement) {
    calls_.push_back({InterstitialCall::Op::Cache, placement, false});
    cached_.insert(placement);
    ENGINE_LOG_INFO("sandbox interstitial: cache \"%s\"", placement.c_str());
}

void SandboxInterstitialPlugin::show(const std::string& placement) {
    // Like a real network, an advert is displayed only once loaded, and a
    // display uses it up.
    const bool displayed = cached_.erase(placement) != 0;
    // A refused show is recorded too: cache, show, show leaves two Show entries, and
    // displayedCount() gives 1.
    calls_.push_back({InterstitialCall::Op::Show, placement, displayed});
    ENGINE_LOG_INFO("sandbox interstitial: show \"%s\"%s", placement.c_str(),
                    displayed ? "" : " (nothing cached, not shown)");
    if (displayed && hook_) hook_(placement);
}

size_t SandboxInterstitialPlugin::displayedCount() const {
    return static_cast<size_t>(std::count_if(calls_.begin(), calls_.end(), [](const InterstitialCall& c) {
        return c.op == InterstitialCall::Op::Show && c.displayed;
    }));
}

}  // namespace engine
