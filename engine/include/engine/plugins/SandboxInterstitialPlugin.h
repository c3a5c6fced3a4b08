#pragma once

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/plugins/InterstitialPlugin.h"

namespace engine {

struct InterstitialCall {
    enum class Op { Init, Cache, Show };
    Op op = Op::Init;
    std::string placement;
    // Show only: whether a cached advert was there to display.
    bool displayed = false;
    bool operator==(const InterstitialCall&) const = default;
};

// An interstitial plug-in for desktops and tests: it records and logs every
// call. A show of a cached placement counts as displayed and runs the show
// hook, through which a window backend can draw a full-screen stand-in
// advert. Main thread only.
class SandboxInterstitialPlugin final : public IInterstitialPlugin {
public:
    using ShowHook = std::function<void(const std::string& placement)>;

    void init() override;
    void cache(const std::string& placement) override;
    void show(const std::string& placement) override;

    void setShowHook(ShowHook hook) { hook_ = std::move(hook); }
    const std::vector<InterstitialCall>& calls() const { return calls_; }
    bool isCached(const std::string& placement) const { return cached_.count(placement) != 0; }
    // How many shows displayed an advert.
    size_t displayedCount() const;

private:
    std::vector<InterstitialCall> calls_;
    std::set<std::string> cached_;
    ShowHook hook_;
};

}  // namespace engine
