#pragma once

#include <memory>

#include "engine/scene/Scene.h"

namespace engine {

class LayerColor;

// Fades the outgoing scene to black over the first half of the duration,
// then fades the incoming scene in from black over the second half. The
// director replaces the transition by the incoming scene when it is done.
class TransitionFade : public Scene {
public:
    static std::shared_ptr<TransitionFade> create(float duration, std::shared_ptr<Scene> scene);
    TransitionFade(float duration, std::shared_ptr<Scene> scene);

    const char* kindName() const override { return "TransitionFade"; }
    float getDuration() const { return duration_; }
    const std::shared_ptr<Scene>& getInScene() const { return in_; }
    // The scene it fades out of (none before it starts).
    const std::shared_ptr<Scene>& getOutScene() const { return out_; }
    bool isFinished() const { return finished_; }

    // Called by the director when the transition starts running.
    void start(std::shared_ptr<Scene> outgoing);
    // Called by the director when the transition is over: hands the incoming
    // scene over still running.
    std::shared_ptr<Scene> takeInScene();

private:
    void swapToIncoming();

    float duration_;
    std::shared_ptr<Scene> in_;
    std::shared_ptr<Scene> out_;
    std::shared_ptr<LayerColor> curtain_;
    bool finished_ = false;
};

}  // namespace engine
