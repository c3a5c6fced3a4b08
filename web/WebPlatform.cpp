#include "WebPlatform.h"

#include <emscripten.h>

#include <filesystem>
#include <memory>

#include "engine/audio/AudioEngine.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaBridge.h"
#include "engine/plugins/Plugins.h"
#include "engine/plugins/SandboxAdverts.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxPurchaseSheet.h"
#include "engine/storage/SqliteSettingsStore.h"
#include "headless/HeadlessBackends.h"
#include "sdl/audio/SdlMixerAudioEngine.h"

namespace fs = std::filesystem;

namespace {

std::string& noticeText() {
    static std::string text;
    return text;
}

// page.js mounted the lasting storage at the data folder and read it back
// before main() ran; it says here whether the browser allowed it.
bool storageIsLasting() {
    return EM_ASM_INT({ return Module.lumivaleStorage && Module.lumivaleStorage.lasting ? 1 : 0; }) != 0;
}

std::string storageProblem() {
    char text[256] = {};
    EM_ASM(
        {
            const why = (Module.lumivaleStorage && Module.lumivaleStorage.problem) || "no lasting storage";
            stringToUTF8(String(why), $0, $1);
        },
        text, sizeof text);
    return text;
}

}  // namespace

const std::string& WebPlatform::notice() { return noticeText(); }

void WebPlatform::persist() {
    EM_ASM({
        if (Module.lumivaleStorage && Module.lumivaleStorage.persist) Module.lumivaleStorage.persist();
    });
}

void WebPlatform::install(const Options& options) {
    if (!options.lang.empty()) engine::Device::setLanguage(options.lang);
    if (options.offline) engine::Device::setInternetAvailable(false);
    engine::JavaBridge::registerDesktopMethods();
    // A page starts no programs: links open in a new tab, without giving it
    // a handle back to this one.
    // (With noopener the browser answers null whether or not the tab opened,
    // so there is nothing to report back.)
    engine::Device::setUrlHandler([](const std::string& url) {
        EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
        return true;
    });

    engine::FileUtils::getInstance().addSearchPath(kPackFolder);
    engine::headless::SdlTextRasterizer::setFontFolder(kFontFolder);

    // The settings live in the data folder, which the page copies to the
    // browser's lasting storage after every change the store commits. A
    // browser that refuses that storage still plays, and the window says
    // that nothing is kept, as on a desktop whose data folder is read-only.
    const bool lasting = storageIsLasting();
    const std::string folder = lasting ? kDataFolder : "/tmp/lumivale";
    auto store = std::make_shared<engine::SqliteSettingsStore>(engine::SqliteSettingsStore::databasePathIn(folder));
    const bool kept = lasting && store->isPersistent();
    if (kept) {
        store->setWrittenHook([] { persist(); });
        ENGINE_LOG_INFO("web: settings in the browser's storage ('%s')", store->path().c_str());
    } else {
        noticeText() = "Progress is not saved in this session: the browser keeps no storage for this page";
        ENGINE_LOG_WARN("web: progress is not saved in this session: %s; play goes on with nothing kept",
                        lasting ? "the settings database cannot be written" : storageProblem().c_str());
    }
    engine::Settings::install(store);

    engine::Audio::install(engine::SdlMixerAudioEngine::withResourcePaths());

    if (auto purchases = engine::SandboxPurchasePlugin::fromResource()) {
        if (kept)
            purchases->setPendingFile((fs::path(kDataFolder) / engine::SandboxPurchasePlugin::kPendingFileName).string());
        purchases->setConfirmHook(engine::SandboxPurchaseSheet::hook());
        engine::Plugins::installPurchase(purchases);
    }
    engine::installSandboxAdverts(true);
}

void WebPlatform::shutdown() {
    engine::Plugins::resetAll();
    engine::Audio::install(nullptr);
    engine::Settings::get().flush();
    persist();
}
