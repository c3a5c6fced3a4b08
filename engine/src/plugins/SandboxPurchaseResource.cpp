// Kept apart from the plug-in itself: only hosts that read the catalogue
// through the resource search paths pull in the file layer.
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/plugins/SandboxPurchasePlugin.h"

namespace engine {

std::shared_ptr<SandboxPurchasePlugin> SandboxPurchasePlugin::fromResource(const std::string& name,
                                                                           std::chrono::milliseconds delay) {
    std::vector<IapProduct> products;
    const FileReadResult file = FileUtils::getInstance().readFile(name);
    if (!file) {
        ENGINE_LOG_ERROR("sandbox purchase: no catalogue: %s", file.error.c_str());
    } else {
        IapCatalogueResult parsed = parseIapCatalogue(file.data, name);
        if (parsed.ok)
            products = std::move(parsed.products);
        else
            ENGINE_LOG_ERROR("sandbox purchase: %s", parsed.error.c_str());
    }
    return std::make_shared<SandboxPurchasePlugin>(std::move(products), delay);
}

}  // namespace engine
