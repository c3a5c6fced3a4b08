/*
 * Installs an interstitial and a rewarded video plug-in whose show hooks open overlays, in place
 * of whatever was installed before. Each hook is set before its plug-in is installed, so a show
 * made through Plugins finds it there.
 */
#include "engine/plugins/SandboxAdverts.h"

#include <memory>
#include <string>

#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxAdvertOverlay.h"
#include "engine/plugins/SandboxInterstitialPlugin.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "engine/plugins/SandboxVideoOverlay.h"

namespace engine {

void installSandboxAdverts(bool videosEndOnTheirOwn) {
    auto interstitial = std::make_shared<SandboxInterstitialPlugin>();
    interstitial->setShowHook([](const std::string& placement) { SandboxAdvertOverlay::show(placement); });
    Plugins::installInterstitial(interstitial);
    SandboxRewardedVideoOptions options;
    options.endsOnItsOwn = videosEndOnTheirOwn;
    auto videos = std::make_shared<SandboxRewardedVideoPlugin>(options);
    // The video shows from its first frame, with its progress.
    std::weak_ptr<SandboxRewardedVideoPlugin> weakVideos = videos;
    // The plug-in keeps this hook, so capturing a shared pointer here would make it own itself and
    // never be freed.
    videos->setShowHook([weakVideos](const std::string& zone) {
        if (auto plugin = weakVideos.lock()) SandboxVideoOverlay::show(plugin, zone);
    });
    Plugins::installRewardedVideo(videos);
}

}  // namespace engine
