#pragma once

#include <functional>

#include "engine/plugins/PurchasePlugin.h"
#include "engine/plugins/SandboxPurchasePlugin.h"

namespace engine {

class Node;

// What the sandbox purchase plug-in shows in a window, standing in for a
// phone's purchase sheet: the product's title, description and price over
// the running scene, with Buy and Cancel. It takes every touch while up.
// The answer is given once: Buy or Cancel as chosen, Cancel when no scene
// runs or when the scene is replaced with the sheet still up. Main thread.
class SandboxPurchaseSheet {
public:
    static constexpr const char* kNodeName = "sandbox_purchase_sheet";

    // Shows the sheet for `product`; `answer` gets the player's choice.
    // A sheet already up answers Cancel for the new request.
    static void show(const IapProduct& product, SandboxPurchasePlugin::Answer answer);
    // The sheet now on screen, or nullptr.
    static Node* current();
    // The hook for SandboxPurchasePlugin::setConfirmHook.
    static SandboxPurchasePlugin::ConfirmHook hook();
};

}  // namespace engine
