/*
 * Builds the short effects of the play out of plain nodes and actions, keeping no state between
 * calls. Lines, ticks, stars and rings are lists of strokes that edged turns into a dark and a
 * light layer. Points that come from different branches of the scene go through world space before
 * they are used in the parent that will hold the effect. The flight, the sparkles, the explanation
 * and the ring end their action sequence by removing themselves. The penalty mark and the guide
 * line are returned without an action, so the caller decides how they move and go.
 */
#include "game/GameFeedback.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

constexpr float kPi = 3.14159265f;
// The z-order effects are added with, to stand above their siblings.
constexpr int kOverEverything = 1000;
constexpr float kFlightArc = 70.f;  // how high the flight's path bows
constexpr int kSparkles = 6;
constexpr float kSparkleSeconds = 0.45f;
const engine::Color4F kLight{1.f, 1.f, 1.f, 1.f};
const engine::Color4F kDark{0.08f, 0.06f, 0.14f, 0.9f};
const engine::Color4B kPenaltyInk{255, 255, 255, 255};
const engine::Color4B kPenaltyEdge{40, 8, 8, 255};

using Segments = std::vector<std::pair<engine::Vec2, engine::Vec2>>;

// The same strokes twice: wide and dark beneath, narrower and light above,
// so that they show on the lightest and the darkest picture alike.
std::shared_ptr<engine::Node> edged(const Segments& segments, float width, const char* name) {
    auto node = engine::Node::create();
    node->setName(name);
    // Six units more than the light stroke leave a dark rim of 3 on either side: a stroke of 7
    // lies on one of 13.
    auto under = engine::DrawNode::create(width + 6.f);
    auto over = engine::DrawNode::create(width);
    for (const auto& [a, b] : segments) {
        under->drawLine(a, b, kDark);
        over->drawLine(a, b, kLight);
    }
    node->addChild(under);
    node->addChild(over);
    return node;
}

// Approximates the circle by straight strokes, each starting where the one before ended; the last
// ends at the full turn and closes the shape. With 48 parts a stroke spans 7.5 degrees. Zero parts
// give an empty list.
Segments circle(const engine::Vec2& c, float r, int parts) {
    Segments out;
    for (int i = 0; i < parts; ++i) {
        const float a0 = 2.f * kPi * static_cast<float>(i) / static_cast<float>(parts);
        const float a1 = 2.f * kPi * static_cast<float>(i + 1) / static_cast<float>(parts);
        out.emplace_back(c + engine::Vec2{std::cos(a0) * r, std::sin(a0) * r},
                         c + engine::Vec2{std::cos(a1) * r, std::sin(a1) * r});
    }
    return out;
}

// The world scale of a node along its x axis.
float worldScale(const engine::Node& node) {
    // The length in the world of one unit along the node's x axis. It takes in the scales of all
    // ancestors and ignores rotation: a node scaled by 2 inside a parent scaled by 0.5 gives 1.
    const engine::Vec2 a = node.convertToWorldSpace({0.f, 0.f});
    const engine::Vec2 b = node.convertToWorldSpace({1.f, 0.f});
    return a.distance(b);
}

// Starts from the middle of the content box in the node's own space, so the conversion accounts
// for its position, scale and rotation.
engine::Vec2 worldCentre(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    return node.convertToWorldSpace({s.width / 2.f, s.height / 2.f});
}

}  // namespace

// Climbs until the next parent is the root. In scene, layer, frame, object it returns the layer;
// the root itself, or a direct child of it, comes back unchanged.
engine::Node* GameFeedback::topLayer(engine::Node& node) {
    engine::Node* top = &node;
    while (top->getParent() && top->getParent()->getParent()) top = top->getParent();
    return top;
}

// The picture travels as a separate sprite on the top layer, so the object's own node can be
// hidden meanwhile without touching the flight. The entry must be owned by a shared pointer,
// because a weak one is taken from it.
void GameFeedback::flyToPanel(engine::Node& object, const std::string& picture, engine::Node& entry) {
    engine::Node* top = topLayer(object);
    auto flight = engine::Sprite::create(picture);
    if (!flight) return;
    flight->setName(kFlight);
    const engine::Size size = flight->getContentSize();
    // Object and entry sit under different parents; both centres are brought into the space of the
    // layer that holds the sprite.
    const engine::Vec2 from = top->convertToNodeSpace(worldCentre(object));
    const engine::Vec2 to = top->convertToNodeSpace(worldCentre(entry));
    const float topScale = worldScale(*top);
    // Divides out the layer's own scale, which the sprite will inherit. An object at 0.5 in the
    // world under a layer at 2 needs 0.25, as 0.25 times 2 is 0.5 again. A layer scaled to 0 would
    // divide by zero, hence the fallback to 1.
    const float startScale = topScale > 0.f ? worldScale(object) / topScale : 1.f;
    // On landing the picture has the size the entry shows in its cell.
    const engine::Size entrySize = entry.getContentSize();
    float endScale = startScale;
    if (size.width > 0.f && size.height > 0.f && topScale > 0.f) {
        const float w = entrySize.width * worldScale(entry) / topScale;
        const float h = entrySize.height * worldScale(entry) / topScale;
        // The smaller ratio keeps the whole picture inside the cell: 200 by 100 into 80 by 80
        // gives 0.4 and 0.8, so 0.4 is taken and it lands at 80 by 40. An entry without a size
        // would shrink it to nothing; then it lands at 0.3 of its starting scale.
        endScale = std::min(w / size.width, h / size.height);
        if (endScale <= 0.f) endScale = startScale * 0.3f;
    }
    flight->setPosition(from);
    flight->setScale(startScale);
    flight->setRotation(object.getRotation());
    top->addChild(flight, kOverEverything);
    sparkle(*top, from, std::max(size.width, size.height) * startScale * 0.5f);

    // The tween is held by the sprite's own action, so a plain pointer is enough. A shared pointer
    // captured there would make the sprite keep itself alive.
    engine::Sprite* f = flight.get();
    const float lifted = startScale * kLiftScale;
    const float turn = object.getRotation();
    // The entry may be gone before the half second is over; the mark is then left out.
    std::weak_ptr<engine::Node> landing = entry.shared_from_this();
    flight->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kLiftSeconds, lifted),
         engine::Tween::create(
             kFlightSeconds - kLiftSeconds,
             [f, from, to, lifted, endScale, turn](float t) {
                 const engine::Vec2 p = from + (to - from) * t;
                 // The sine is 0 at both ends and 1 halfway, so the bow alters neither start nor
                 // landing. From (0, 0) to (100, 200) the middle point is (50, 170): 100 on the
                 // straight line plus 70.
                 f->setPosition({p.x, p.y + std::sin(kPi * t) * kFlightArc});
                 f->setScale(lifted + (endScale - lifted) * t);
                 // The object's tilt unwinds to upright by the landing.
                 f->setRotation(turn * (1.f - t));
             },
             engine::Tween::Ease::InOut),
         engine::CallFunc::create([landing] {
             if (auto node = landing.lock()) markFound(*node);
         }),
         engine::RemoveSelf::create()}));
}

void GameFeedback::markFound(engine::Node& entry) {
    // The child's name is the record that the entry is already marked, so a second call adds no
    // second tick.
    if (entry.getChildByName(kFoundMark)) return;
    const engine::Size s = entry.getContentSize();
    // The tick takes 0.6 of the shorter side but not less than 24: an entry of 100 by 80 gives 48,
    // one of 20 by 20 gives 24 and not 12.
    const float k = std::max(24.f, std::min(s.width, s.height) * 0.6f);
    const engine::Vec2 c{s.width / 2.f, s.height / 2.f};
    // A tick: a short stroke down, a long one up.
    const engine::Vec2 a = c + engine::Vec2{-0.5f * k, 0.05f * k};
    // The points are in the entry's own coordinates. For 100 by 80 the tick runs from (26, 42.4)
    // down to (42.8, 23.2) and up to (76.4, 61.6).
    const engine::Vec2 b = c + engine::Vec2{-0.15f * k, -0.35f * k};
    const engine::Vec2 d = c + engine::Vec2{0.55f * k, 0.45f * k};
    auto mark = edged({{a, b}, {b, d}}, 7.f, kFoundMark);
    entry.addChild(mark, kOverEverything);
    mark->setScale(0.4f);
    mark->runAction(engine::ScaleTo::create(0.12f, 1.f));
}

void GameFeedback::sparkle(engine::Node& parent, const engine::Vec2& at, float radius) {
    for (int i = 0; i < kSparkles; ++i) {
        // Six directions 60 degrees apart; the quarter step turns the first to 15 degrees, so none
        // lies exactly along an axis.
        const float a = 2.f * kPi * (static_cast<float>(i) + 0.25f) / kSparkles;
        const engine::Vec2 dir{std::cos(a), std::sin(a)};
        const float arm = 9.f;
        auto star = edged({{{-arm, 0.f}, {arm, 0.f}}, {{0.f, -arm}, {0.f, arm}}}, 3.f, "sparkle");
        star->setPosition(at + dir * (radius * 0.6f));
        parent.addChild(star, kOverEverything);
        // Moving, turning and fading run together, and the star is removed when they end. With a
        // radius of 50 it starts 30 from the centre and travels 70, ending 100 away.
        star->runAction(engine::Sequence::create(
            {engine::Spawn::create({engine::MoveBy::create(kSparkleSeconds, dir * (radius * 0.8f + 30.f)),
                                    engine::RotateBy::create(kSparkleSeconds, 90.f),
                                    engine::FadeOut::create(kSparkleSeconds)}),
             engine::RemoveSelf::create()}));
    }
}

std::shared_ptr<engine::Node> GameFeedback::penaltyMark(engine::Node& parent, const engine::Vec2& worldPoint,
                                                        int seconds) {
    const std::string text = "-" + std::to_string(seconds);
    auto mark = engine::Node::create();
    mark->setName(kPenaltyMark);
    // A dark edge of eight offset copies under the white figure.
    const float e = 4.f;
    const engine::Vec2 offsets[] = {{-e, 0.f}, {e, 0.f}, {0.f, -e}, {0.f, e}, {-e, -e}, {e, e}, {-e, e}, {e, -e}};
    for (const engine::Vec2& o : offsets) {
        auto edge = engine::Label::createWithSystemFont(text, "Arial Bold", kPenaltyFontSize);
        edge->setTextColor(kPenaltyEdge);
        // Copies and figure share the lower left corner as anchor, so the offsets alone set them
        // apart, by 4 units in each direction.
        edge->setAnchorPoint({0.f, 0.f});
        edge->setPosition(o);
        mark->addChild(edge);
    }
    auto figure = engine::Label::createWithSystemFont(text, "Arial Bold", kPenaltyFontSize);
    figure->setTextColor(kPenaltyInk);
    figure->setAnchorPoint({0.f, 0.f});
    mark->addChild(figure);
    // A bare node has no size of its own. Without this the anchor at half the width would have
    // nothing to halve and the figure would stand to the right of the finger.
    mark->setContentSize(figure->getContentSize());
    // Centred over the finger; it grows and rises from there.
    mark->setAnchorPoint({0.5f, 0.f});
    mark->setPosition(parent.convertToNodeSpace(worldPoint));
    parent.addChild(mark, kOverEverything);
    // Only the starting scale; growing, rising and removal are left to the caller.
    mark->setScale(0.6f);
    return mark;
}

void GameFeedback::explainPenalty(engine::Node& sceneRoot, const engine::Vec2& underPoint, const std::string& text) {
    auto label = engine::Label::createWithSystemFont(text, "Arial Bold", 30.f);
    label->setTextColor(engine::Color4B{255, 255, 255, 255});
    const engine::Size s = label->getContentSize();
    auto plate = engine::LayerColor::create(engine::Color4B{30, 22, 48, 230}, s.width + 48.f, s.height + 24.f);
    plate->setName(kPenaltyLine);
    // The plate is placed by its lower left corner, so half its width and its full height are
    // taken off to hang it centred below the point. A text of 300 by 36 makes a plate of 348 by
    // 60, moved by 174 and 60.
    plate->setPosition(underPoint - engine::Vec2{(s.width + 48.f) / 2.f, s.height + 24.f});
    label->setAnchorPoint({0.5f, 0.5f});
    label->setPosition({(s.width + 48.f) / 2.f, (s.height + 24.f) / 2.f});
    plate->addChild(label);
    sceneRoot.addChild(plate, kOverEverything);
    // The fade is part of the total: 3.5 seconds of waiting and 0.5 of fading make the 4 seconds.
    plate->runAction(engine::Sequence::create({engine::DelayTime::create(kPenaltyLineSeconds - 0.5f),
                                               engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}

// Both points are in the space of the node the caller will add the line to; the line gets no
// parent here.
std::shared_ptr<engine::Node> GameFeedback::guideLine(const engine::Vec2& from, const engine::Vec2& to) {
    Segments segments{{from, to}};
    const engine::Vec2 d = to - from;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A line of 1 unit or less stays without a head, which also keeps the division by its length
    // away from zero.
    if (len > 1.f) {
        const engine::Vec2 u{d.x / len, d.y / len};
        const engine::Vec2 n{-u.y, u.x};
        // The head shrinks with a short line: at length 60 it reaches 20 back from the tip and 12
        // to either side, and from 102 on it stays at 34.
        const float head = std::min(34.f, len / 3.f);
        segments.emplace_back(to, to - u * head + n * (head * 0.6f));
        segments.emplace_back(to, to - u * head - n * (head * 0.6f));
    }
    return edged(segments, 6.f, kCompassLine);
}

std::shared_ptr<engine::Node> GameFeedback::pulsingRing(engine::Node& parent, const engine::Vec2& centre,
                                                        float radius) {
    // A ring with four ticks pointing in: a shape a finger can aim at.
    Segments segments = circle({0.f, 0.f}, radius, 48);
    // The ticks stand on the diagonals, from 18 outside the ring to 10 inside it. All strokes are
    // laid around (0, 0) and the node is then moved to the centre, so that the pulse scales the
    // ring about its middle.
    for (int i = 0; i < 4; ++i) {
        const float a = kPi / 2.f * static_cast<float>(i) + kPi / 4.f;
        const engine::Vec2 dir{std::cos(a), std::sin(a)};
        segments.emplace_back(dir * (radius + 18.f), dir * (radius - 10.f));
    }
    auto ring = edged(segments, 5.f, kCompassRing);
    ring->setPosition(centre);
    parent.addChild(ring, kOverEverything * 20);
    // One pulse is a growth and a shrinking, so 3 seconds at 0.5 each way make 3 pulses. Rounding
    // keeps a quotient slightly under 3 from being cut to 2.
    const int pulses = static_cast<int>(std::lround(kRingSeconds / (2.f * kRingPulseSeconds)));
    ring->runAction(engine::Sequence::create(
        {engine::Repeat::create(engine::Sequence::create({engine::ScaleTo::create(kRingPulseSeconds, 1.25f),
                                                          engine::ScaleTo::create(kRingPulseSeconds, 1.f)}),
                                static_cast<unsigned>(pulses)),
         engine::RemoveSelf::create()}));
    return ring;
}
