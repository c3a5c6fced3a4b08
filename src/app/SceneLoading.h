#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Node;
class TexturePrefetch;
}  // namespace engine

// The loading screen both scenes show while their content waits: the
// language's loading picture, "Loading..." and a random hint.
class SceneLoading {
public:
    static constexpr const char* kNodeName = "name_loading";
    static constexpr int kZOrder = 100;
    static constexpr const char* kPollKey = "loading_prefetch";
    static constexpr const char* kRevealKey = "loading_reveal";

    // Loads `layoutFile`, fills it and adds it to `layer`. false (logged)
    // when the layout cannot be loaded.
    static bool attach(engine::Node& layer, const std::string& layoutFile);
    // Hides the loading screen of `layer`, if it has one.
    static void hide(engine::Node& layer);
    // At the end of a content step: what the step added to `layer` waits
    // behind the loading screen for one frame and shows from the next, so
    // the build and the content's first drawing, each about a frame's work,
    // fall in two frames rather than one.
    static void revealNextFrame(engine::Node& layer);

    // Starts decoding the pictures the layer's content will need on a
    // worker thread while the loading screen shows; every frame the layer
    // enters those decoded so far into the texture cache (scheduled under
    // `pollKey` until every one is in). The layer keeps the result: it stops
    // the worker if the layer dies first.
    static std::shared_ptr<engine::TexturePrefetch> prefetch(engine::Node& layer, std::vector<std::string> pictures,
                                                             const char* pollKey = kPollKey);
    // At the start of the content step: waits for what is left to decode,
    // enters it into the cache and lets the prefetch go.
    static void finishPrefetch(engine::Node& layer, std::shared_ptr<engine::TexturePrefetch>& prefetch);
};
