#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"

namespace engine {

// Key frames of a layout file: per node (a path of names from the layout's
// root, "" for the root itself) and property.
struct TimelineData {
    enum class Property { Position, Scale, Rotation, Opacity, Visible };
    struct Key {
        int frame = 0;
        float value[2] = {0.f, 0.f};  // position x y, scale x y; one value otherwise
    };
    struct Track {
        std::string nodePath;
        Property property = Property::Position;
        std::vector<Key> keys;  // ascending frames
    };
    float fps = 60.f;
    int duration = 0;  // frames; playing stops (or wraps) here
    std::vector<Track> tracks;
};

// Plays a layout file's key frames on the node the file was loaded into:
// run it with runAction on that node, then gotoFrameAndPlay. Numbers
// between key frames are linear; visibility switches at its key frames.
// Runs on the director's clock.
class Timeline : public Action {
public:
    static std::shared_ptr<Timeline> create(std::shared_ptr<const TimelineData> data);
    explicit Timeline(std::shared_ptr<const TimelineData> data);

    void gotoFrameAndPlay(int startFrame, bool loop);
    void gotoFrameAndPause(int frame);
    void pause() { playing_ = false; }
    void resume() { playing_ = true; }
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }
    float getCurrentFrame() const { return frame_; }
    int getDurationInFrames() const { return data_->duration; }
    float getTimeSpeed() const { return speed_; }
    void setTimeSpeed(float s) { speed_ = s; }
    // Called each time the last frame is reached (every lap when looping).
    void setLastFrameCallFunc(std::function<void()> fn) { lastFrame_ = std::move(fn); }
    const TimelineData& getData() const { return *data_; }

    void startWithTarget(Node* target) override;
    float advance(float dt) override;
    bool isDone() const override { return done_; }
    void stop() override;
    // Seconds.
    float getDuration() const override;

private:
    void apply(float frame);

    std::shared_ptr<const TimelineData> data_;
    std::vector<std::weak_ptr<Node>> nodes_;  // one per track
    float frame_ = 0.f;
    float speed_ = 1.f;
    bool playing_ = true;
    bool loop_ = false;
    bool done_ = false;
    std::function<void()> lastFrame_;
};

}  // namespace engine
