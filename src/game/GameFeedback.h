#pragma once

#include <memory>
#include <string>

#include "engine/core/Geometry.h"

namespace engine {
class Node;
class DrawNode;
}  // namespace engine

// What a player sees of the play's events, beside the rules themselves: a
// found object flying to its cell, the mark that crosses the cell off, the
// large mark of a costly miss and its once-only explanation, and the
// compass's line and ring. Each effect is a short-lived node that removes
// itself; none of them takes touches, so none stands between a finger and
// an object. Everything reads without colour: shapes are drawn light on a
// dark edge, and what matters moves.
class GameFeedback {
public:
    // Node names, for tests and the state dump.
    static constexpr const char* kFlight = "find_flight";
    static constexpr const char* kFoundMark = "found_mark";
    static constexpr const char* kPenaltyMark = "penalty_mark";
    static constexpr const char* kPenaltyLine = "penalty_line";
    static constexpr const char* kCompassLine = "compass_line";
    static constexpr const char* kCompassRing = "compass_ring";

    // The flight: the object lifts for kLiftSeconds, then flies to its
    // cell; kFlightSeconds in all. Sparkles scatter from where it stood.
    static constexpr float kLiftSeconds = 0.1f;
    static constexpr float kFlightSeconds = 0.5f;
    static constexpr float kLiftScale = 1.25f;
    // A freed cell shows its next object once the found one, marked off,
    // has grown and half faded (it lands at kFlightSeconds, grows for 0.7 s
    // and fades over 1.0 s): the two never stand over each other legibly.
    static constexpr float kRefillDelay = 1.7f;
    static constexpr float kRefillFadeSeconds = 0.5f;

    static constexpr float kPenaltyFontSize = 84.f;
    // Fully legible for a second while it rises, then it fades.
    static constexpr float kPenaltyHoldSeconds = 1.0f;
    static constexpr float kPenaltyLineSeconds = 4.0f;

    static constexpr float kRingSeconds = 3.0f;
    static constexpr float kRingPulseSeconds = 0.5f;

    // The picture `picture` leaves `object` (an object's button in the
    // picture) and flies to `entry` (its panel entry); on landing the entry
    // gets its mark. Drawn over the whole scene.
    static void flyToPanel(engine::Node& object, const std::string& picture, engine::Node& entry);
    // The tick over a found entry; it fades with the entry.
    static void markFound(engine::Node& entry);

    // The large "-N" on `parent`, centred over `worldPoint`: white on a dark edge.
    static std::shared_ptr<engine::Node> penaltyMark(engine::Node& parent, const engine::Vec2& worldPoint, int seconds);
    // The one line that says why time went, under the clock; removes itself.
    static void explainPenalty(engine::Node& sceneRoot, const engine::Vec2& underPoint, const std::string& text);

    // A thick line, light on dark, with an arrowhead at `to`.
    static std::shared_ptr<engine::Node> guideLine(const engine::Vec2& from, const engine::Vec2& to);
    // A ring around `centre` in `parent`'s space that pulses, then goes.
    static std::shared_ptr<engine::Node> pulsingRing(engine::Node& parent, const engine::Vec2& centre, float radius);

    // The node under the scene: where effects drawn over everything go.
    static engine::Node* topLayer(engine::Node& node);

private:
    static void sparkle(engine::Node& parent, const engine::Vec2& at, float radius);
};
