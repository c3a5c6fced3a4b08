#pragma once

#include <memory>
#include <string>

namespace engine {

class Node;
class SandboxRewardedVideoPlugin;

// What the sandbox rewarded video shows in a window, from the moment it
// starts: a full-screen stand-in over the running scene with a bar that
// fills over the video's length and a "Close" button that ends it early (no
// reward). It goes by itself once the plug-in no longer plays the video.
// Main thread only.
class SandboxVideoOverlay {
public:
    static constexpr const char* kNodeName = "sandbox_video";
    static constexpr const char* kBarName = "progress";

    // Adds the overlay to the running scene; nothing when no scene runs or
    // one is already up.
    static void show(const std::shared_ptr<SandboxRewardedVideoPlugin>& plugin, const std::string& zone);
    static Node* current();
    static void close();
};

}  // namespace engine
