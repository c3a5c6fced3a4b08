/*
 * Plays keyframe tracks on nodes below a target, turning elapsed time into a frame position.
 * Starting resolves each track's path to a node once; after that, advance moves the position and
 * hands it to apply, which writes the blended values into the nodes. The goto methods also work
 * before there is a target: the frame they set is applied at the start.
 */
#include "engine/layout/Timeline.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace engine {

std::shared_ptr<Timeline> Timeline::create(std::shared_ptr<const TimelineData> data) {
    return std::make_shared<Timeline>(std::move(data));
}

// Null data becomes an empty timeline, so the other methods can dereference data_ unchecked.
Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {}

float Timeline::getDuration() const { return data_->fps > 0.f ? data_->duration / data_->fps : 0.f; }

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    nodes_.clear();
    nodes_.reserve(data_->tracks.size());
    for (const auto& track : data_->tracks) {
        Node* n = target->find(track.nodePath);
        if (!n) ENGINE_LOG_ERROR("Timeline: no node '%s' under '%s'", track.nodePath.c_str(), target->getName().c_str());
        // A path that finds no node still takes a slot, because apply pairs nodes_[i] with
        // tracks[i].
        nodes_.push_back(n ? n->weak_from_this() : std::weak_ptr<Node>());
    }
    done_ = false;
    apply(frame_);
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    // std::clamp needs its upper bound not to be below the lower one, hence the inner max for a
    // negative duration.
    frame_ = static_cast<float>(std::clamp(startFrame, 0, std::max(0, data_->duration)));
    loop_ = loop;
    playing_ = true;
    done_ = false;
    if (target_) apply(frame_);
}

void Timeline::gotoFrameAndPause(int frame) {
    frame_ = static_cast<float>(std::clamp(frame, 0, std::max(0, data_->duration)));
    playing_ = false;
    if (target_) apply(frame_);
}

void Timeline::stop() {
    nodes_.clear();
    Action::stop();
}

float Timeline::advance(float dt) {
    if (done_ || !target_) return 0.f;
    if (!playing_) return 0.f;
    const float end = static_cast<float>(data_->duration);
    // At 30 fps and speed 1, a dt of 0.5 moves 15 frames.
    frame_ += dt * data_->fps * speed_;
    if (frame_ < end) {
        apply(frame_);
        return 0.f;
    }
    if (loop_ && end > 0.f) {
        // The end pose is applied before wrapping, so keys on the last frame take effect even when
        // the step jumps past them. With an end of 60, position 65 then wraps to 5.
        apply(end);
        if (lastFrame_) lastFrame_();
        frame_ = std::fmod(frame_, end);
        apply(frame_);
        return 0.f;
    }
    // Turns the frames past the end back into time, before frame_ is overwritten: at 30 fps and
    // speed 2, 6 frames over give 0.1.
    const float leftover = data_->fps > 0.f ? (frame_ - end) / (data_->fps * speed_) : 0.f;
    frame_ = end;
    apply(end);
    done_ = true;
    if (lastFrame_) lastFrame_();
    return leftover;
}

void Timeline::apply(float frame) {
    for (size_t i = 0; i < data_->tracks.size() && i < nodes_.size(); ++i) {
        const auto& track = data_->tracks[i];
        if (track.keys.empty()) continue;
        auto node = nodes_[i].lock();
        if (!node) continue;
        // Last key at or before the frame, and the one after it.
        size_t k = 0;
        while (k + 1 < track.keys.size() && track.keys[k + 1].frame <= frame) ++k;
        const auto& a = track.keys[k];
        float v0 = a.value[0], v1 = a.value[1];
        // Before the first key and after the last one the key's value holds. Otherwise the search
        // stopped because the next key lies beyond the frame, so the divisor is positive. Keys 100
        // at frame 0 and 200 at frame 10 give 140 at frame 4.
        if (frame > a.frame && k + 1 < track.keys.size()) {
            const auto& b = track.keys[k + 1];
            const float t = (frame - a.frame) / static_cast<float>(b.frame - a.frame);
            v0 += (b.value[0] - a.value[0]) * t;
            v1 += (b.value[1] - a.value[1]) * t;
        }
        switch (track.property) {
            case TimelineData::Property::Position: node->setPosition(v0, v1); break;
            case TimelineData::Property::Scale:
                node->setScaleX(v0);
                node->setScaleY(v1);
                break;
            case TimelineData::Property::Rotation: node->setRotation(v0); break;
            case TimelineData::Property::Opacity:
                node->setOpacity(static_cast<uint8_t>(std::lround(std::clamp(v0, 0.f, 255.f))));
                break;
            // Visibility steps instead of blending: it reads the earlier key and changes only when
            // the next one is reached.
            case TimelineData::Property::Visible: node->setVisible(a.value[0] != 0.f); break;
        }
    }
}

}  // namespace engine
