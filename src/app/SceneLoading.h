#pragma once

#include <string>

namespace engine {
class Node;
}

// The loading screen both scenes show while their content waits: the
// language's loading picture, "Loading..." and a random hint.
class SceneLoading {
public:
    static constexpr const char* kNodeName = "name_loading";
    static constexpr int kZOrder = 100;

    // Loads `layoutFile`, fills it and adds it to `layer`. false (logged)
    // when the layout cannot be loaded.
    static bool attach(engine::Node& layer, const std::string& layoutFile);
    // Hides the loading screen of `layer`, if it has one.
    static void hide(engine::Node& layer);
};
