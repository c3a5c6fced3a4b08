#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/input/EventDispatcher.h"

namespace engine {
class Node;
}

// The widget work of a window, kept in one place: loading its layout and
// writing texts, pictures and button bindings into the loaded nodes. Every
// text goes through the localisation table first.
class HelperBaseModalLayer {
public:
    // Writes the localised key into the text widget `textName` of the list
    // view `listViewName` (a direct child of root), sized to the list view so
    // that long texts scroll. Returns false, changing nothing, when either
    // node is missing.
    static bool handleListView(engine::Node* root, const std::string& listViewName, const std::string& textName,
                               const std::string& key);

    static std::string localise(const std::string& key);
    // Seconds of the reward windows' fly-away, the counter animation time.
    static float rewardAnimationTime();
    static std::shared_ptr<engine::Node> loadLayout(const std::string& path);
    // Each returns false when the node is not of a kind that takes the change.
    static bool setText(engine::Node* node, const std::string& text);
    static bool setSpriteTexture(engine::Node* node, const std::string& texture);
    static bool setButtonTextures(engine::Node* node, const std::string& normal, const std::string& pressed);
    static bool setButtonTitle(engine::Node* node, const std::string& title);
    // Replaces the button's touch-event callback.
    static bool setButtonTouchCallback(engine::Node* node, std::function<void(engine::TouchPhase)> callback);
};
