#pragma once

#include <string>

namespace engine {

class Node;

// What the sandbox interstitial shows in a window: a full-screen stand-in
// advert over the running scene that takes every touch until its close
// button is released. Main thread only.
class SandboxAdvertOverlay {
public:
    static constexpr const char* kNodeName = "sandbox_advert";

    // Adds the overlay to the running scene; nothing when no scene runs or an
    // overlay is already up.
    static void show(const std::string& placement);
    // The overlay now on screen, or nullptr.
    static Node* current();
    static void close();
};

}  // namespace engine
