#include "DesktopPlatform.h"

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaBridge.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxAdvertOverlay.h"
#include "engine/plugins/SandboxInterstitialPlugin.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxPurchaseSheet.h"
#include "engine/plugins/SandboxRewardedVideoPlugin.h"
#include "engine/storage/SettingsStore.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "sdl/HostOptions.h"
#include "sdl/audio/SdlMixerAudioEngine.h"

namespace fs = std::filesystem;

std::string DesktopPlatform::builtPackBeside(const std::string& executable) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
    if (ec) exe = fs::path(executable);
    const fs::path pack = exe.parent_path().parent_path() / "res";
    return fs::is_directory(pack, ec) ? pack.string() : std::string();
}

void DesktopPlatform::install(const engine::sdl::HostOptions& options, const std::string& executable) {
    if (!options.lang.empty()) engine::Device::setLanguage(options.lang);
    if (options.offline) engine::Device::setInternetAvailable(false);
    engine::JavaBridge::registerDesktopMethods();

    // Resource roots: the folder given on the command line, then the pack the
    // build produced next to this executable. The game adds "res" itself.
    auto& files = engine::FileUtils::getInstance();
    if (!options.resDir.empty()) files.addSearchPath(options.resDir);
    if (const std::string pack = builtPackBeside(executable); !pack.empty()) files.addSearchPath(pack);

    const std::string dataDir =
        options.dataDir.empty() ? engine::SqliteSettingsStore::defaultDirectory() : options.dataDir;
    engine::Settings::install(
        std::make_shared<engine::SqliteSettingsStore>(engine::SqliteSettingsStore::databasePathIn(dataDir)));
    ENGINE_LOG_INFO("desktop: settings in '%s'", dataDir.c_str());

    // A headless run has no one to listen: keep it off the sound card unless
    // the caller chose a driver.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Audio::install(engine::SdlMixerAudioEngine::withResourcePaths());

    if (auto purchases = engine::SandboxPurchasePlugin::fromResource()) {
        // Paid and not yet granted purchases outlive a crash, as with a real
        // store; in a window the player confirms each one on a purchase sheet.
        purchases->setPendingFile((fs::path(dataDir) / engine::SandboxPurchasePlugin::kPendingFileName).string());
        if (!options.headless) purchases->setConfirmHook(engine::SandboxPurchaseSheet::hook());
        engine::Plugins::installPurchase(purchases);
    }
    auto interstitial = std::make_shared<engine::SandboxInterstitialPlugin>();
    interstitial->setShowHook([](const std::string& placement) { engine::SandboxAdvertOverlay::show(placement); });
    engine::Plugins::installInterstitial(interstitial);
    engine::Plugins::installRewardedVideo(std::make_shared<engine::SandboxRewardedVideoPlugin>());
}

void DesktopPlatform::shutdown() {
    engine::Plugins::resetAll();
    engine::Audio::install(nullptr);
    engine::Settings::get().flush();
}
