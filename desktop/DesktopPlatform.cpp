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
#include "engine/plugins/SandboxAdverts.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxPurchaseSheet.h"
#include "engine/storage/SettingsStore.h"
#include "HostOptions.h"
#include "PlayerDataFolder.h"
#include "sdl/audio/SdlMixerAudioEngine.h"

namespace fs = std::filesystem;

std::string DesktopPlatform::builtPackBeside(const std::string& executable) {
    std::error_code ec;
    fs::path exe = fs::weakly_canonical(fs::path(executable), ec);
    if (ec) exe = fs::path(executable);
    const fs::path pack = exe.parent_path().parent_path() / "res";
    return fs::is_directory(pack, ec) ? pack.string() : std::string();
}

namespace {
std::string& noticeText() {
    static std::string text;
    return text;
}
}  // namespace

const std::string& DesktopPlatform::notice() { return noticeText(); }

bool DesktopPlatform::install(const HostOptions& options, const std::string& executable, std::string& error) {
    if (!options.lang.empty()) engine::Device::setLanguage(options.lang);
    if (options.offline) engine::Device::setInternetAvailable(false);
    engine::JavaBridge::registerDesktopMethods();

    // Resource roots: the folder given on the command line, then the pack the
    // build produced next to this executable. The game adds "res" itself.
    auto& files = engine::FileUtils::getInstance();
    if (!options.resDir.empty()) files.addSearchPath(options.resDir);
    if (const std::string pack = builtPackBeside(executable); !pack.empty()) files.addSearchPath(pack);

    // A folder the player named must keep the progress, or the game does
    // not start: playing on with nothing kept would lose it silently. The
    // default folder failing (a read-only home) still lets one play, and
    // says so in the window and the log.
    PlayerDataFolder::Opened data = PlayerDataFolder::open(options.dataDir);
    if (!data.persistent && !options.dataDir.empty()) {
        error = "--data-dir: " + data.problem + "; the player's progress could not be kept there";
        return false;
    }
    if (!data.persistent) {
        noticeText() = "Progress is not saved in this session: the data folder cannot be written";
        ENGINE_LOG_WARN("desktop: progress is not saved in this session: %s; play goes on with nothing kept",
                        data.problem.c_str());
    } else {
        ENGINE_LOG_INFO("desktop: settings in '%s'", data.folder.c_str());
    }
    engine::Settings::install(std::move(data.store));

    // A headless run has no one to listen: keep it off the sound card unless
    // the caller chose a driver.
    if (options.headless) setenv("SDL_AUDIODRIVER", "dummy", 0);
    engine::Audio::install(engine::SdlMixerAudioEngine::withResourcePaths());

    // A scripted session decides itself when a video ends, and takes the
    // store's answers at the next frame rather than after real time, so
    // that a replay sees every answer at the same frame.
    const bool scripted = options.isScripted();
    if (auto purchases = engine::SandboxPurchasePlugin::fromResource()) {
        // Paid and not yet granted purchases outlive a crash, as with a real
        // store; in a window the player confirms each one on a purchase
        // sheet (a script gives the store's answers itself).
        if (data.persistent)
            purchases->setPendingFile((fs::path(data.folder) / engine::SandboxPurchasePlugin::kPendingFileName).string());
        if (scripted)
            purchases->setDelay(std::chrono::milliseconds(0));
        else if (!options.headless)
            purchases->setConfirmHook(engine::SandboxPurchaseSheet::hook());
        engine::Plugins::installPurchase(purchases);
    }
    engine::installSandboxAdverts(!scripted);
    return true;
}

void DesktopPlatform::shutdown() {
    engine::Plugins::resetAll();
    engine::Audio::install(nullptr);
    engine::Settings::get().flush();
}
