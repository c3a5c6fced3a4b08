#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/layout/Timeline.h"
#include "engine/scene/Node.h"

namespace engine {

// What loading a layout file gave: its root node and its key frames, or a
// message naming the file, the node path and the attribute at fault.
struct LayoutResult {
    std::shared_ptr<Node> node;
    std::shared_ptr<const TimelineData> timeline;  // null when the file has none
    std::string error;
    explicit operator bool() const { return node != nullptr; }
};

// Reads our XML layout format (docs/layout.md): a node tree of nodes,
// layers, sprites, image views, buttons, texts, labels, scroll views, list
// views and loading bars, plus optional key frames. Resource names are read
// through FileUtils; pictures through the TextureCache.
class LayoutLoader {
public:
    static LayoutResult load(const std::string& resourcePath);
    static LayoutResult parse(const std::string& xml, const std::string& nameForErrors);

    // The root node, or nullptr with the error logged.
    static std::shared_ptr<Node> createNode(const std::string& resourcePath);
    // The file's key frames as a fresh action (nullptr with the error logged;
    // a file without key frames gives an empty timeline). Parsed key frames
    // are kept per file, so playing an animation again reads nothing.
    static std::shared_ptr<Timeline> createTimeline(const std::string& resourcePath);
    static void clearTimelineCache();
    // Every picture the file's nodes name, in file order without repeats
    // (empty when the file cannot be read or parsed), so a loading screen can
    // have them decoded before the layout is built.
    static std::vector<std::string> picturesOf(const std::string& resourcePath);
};

}  // namespace engine
