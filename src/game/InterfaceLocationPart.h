#pragma once

#include <memory>
#include <string>

namespace engine {
class Node;
}

// The game interface layout: the panel layer of the objects to find
// ("interface") and the control layer ("interface_1").
class InterfaceLocationPart {
public:
    explicit InterfaceLocationPart(std::string layoutFile) : layoutFile_(std::move(layoutFile)) {}
    // Loads the layout and puts it over everything else of `parent`. false
    // (logged by the loader) when the layout cannot be loaded.
    bool init(engine::Node* parent);
    engine::Node* getLayerGame() const;
    engine::Node* getLayerCtrl() const;
    void removeFromParent();
    const std::shared_ptr<engine::Node>& getRoot() const { return root_; }

private:
    std::string layoutFile_;
    std::shared_ptr<engine::Node> root_;
};
