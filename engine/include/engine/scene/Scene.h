#pragma once

#include "engine/scene/Node.h"

namespace engine {

// The root of what the director shows. Its size is the visible design area.
class Scene : public Node {
public:
    static std::shared_ptr<Scene> create();
    Scene();
    const char* kindName() const override { return "Scene"; }
};

}  // namespace engine
