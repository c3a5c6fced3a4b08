/*
 * Shows up to three hint plates one after another, moved on by touches, and stores that it has
 * done so. startIfDue() checks the flags, registers a touch listener and shows the first hint;
 * each touch then queues next(), which shows the following hint or finishes. hint_ is the state
 * that drives this: it picks the text and the target, and None means the guide is over. The guide
 * holds plain pointers to the scene's nodes, so these must outlive its hints.
 */
#include "game/FirstGameGuide.h"

#include <algorithm>

#include "content/Translator.h"
#include "core/Constants.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/SettingsStore.h"
#include "game/GameFeedback.h"

namespace {

bool& allowed() {
    static bool on = true;
    return on;
}

constexpr int kGuideZ = 900;  // over the play, under the windows
// Indexed by the Hint value, as targets_ is, so the order must follow the enum.
constexpr const char* kTexts[] = {"guide_panel", "guide_picture", "guide_clock"};

// Converts two opposite corners and sorts them, so a mirrored node still gets a positive size:
// corners at x 300 and 100 give x 100 and width 200.
engine::Rect worldRect(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0.f, 0.f});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

}  // namespace

void FirstGameGuide::setAllowed(bool on) { allowed() = on; }
bool FirstGameGuide::isAllowed() { return allowed(); }

const char* FirstGameGuide::nameOf(Hint hint) {
    switch (hint) {
        case Hint::Panel: return "panel";
        case Hint::Picture: return "picture";
        case Hint::Clock: return "clock";
        case Hint::None: break;
    }
    return "";
}

std::shared_ptr<FirstGameGuide> FirstGameGuide::startIfDue(engine::Node& top, engine::Node* panel,
                                                           engine::Node* picture, engine::Node* clock) {
    auto& settings = engine::Settings::get();
    // The process switch is tested before anything is stored, so a session with guides off does
    // not use up the player's one showing.
    if (!allowed() || settings.getBoolForKey(Constants::getKeyGuideShown(), false)) return nullptr;
    // Stored before the first hint shows, so a game broken off halfway does not bring the guide
    // back. A failed write is only logged and the guide still runs.
    if (!settings.setBoolForKey(Constants::getKeyGuideShown(), true))
        ENGINE_LOG_WARN("game: could not store that the first game's guide was shown");
    // The constructor is private, which std::make_shared could not call.
    std::shared_ptr<FirstGameGuide> guide(new FirstGameGuide(top, panel, picture, clock));
    // The guide owns the listener and the listener owns this callback; a strong pointer here would
    // be a cycle that keeps both alive.
    std::weak_ptr<FirstGameGuide> weak = guide;
    guide->touches_ = engine::EventListenerTouchOneByOne::create();
    guide->touches_->setSwallowTouches(false);
    // Never claims the touch: it goes on to the objects, the buttons and the
    // picture as if no hint stood there. The next hint comes a frame later,
    // so the touch in flight does not meet it.
    guide->touches_->onTouchBegan = [weak](engine::Touch*) {
        engine::Director::getInstance()->getScheduler().performFunctionInMainThread([weak] {
            // The guide may be gone by the time the queued call runs, hence the lock.
            if (auto g = weak.lock()) g->next();
        });
        return false;
    };
    engine::Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(guide->touches_, -1);
    guide->show(Hint::Panel);
    // The caller has to keep the result, since nothing here holds a strong reference to the guide.
    // If all three targets are null, it is returned already finished, with Hint::None.
    return guide;
}

FirstGameGuide::FirstGameGuide(engine::Node& top, engine::Node* panel, engine::Node* picture, engine::Node* clock)
    : top_(&top), targets_{panel, picture, clock} {}

FirstGameGuide::~FirstGameGuide() {
    // After finish() the listener is no longer registered, and at shutdown the director may
    // already be gone; both cases skip the removal.
    if (touches_ && touches_->isRegistered() && engine::Director::hasInstance())
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touches_.get());
}

void FirstGameGuide::next() {
    // Two touches in one frame queue two calls, so one can arrive after the guide has finished.
    if (hint_ == Hint::None) return;
    const int n = static_cast<int>(hint_) + 1;
    // From Picture (1) n is 2 and the clock's hint shows; from Clock (2) n is 3, past the last
    // hint.
    if (n > static_cast<int>(Hint::Clock)) finish();
    else show(static_cast<Hint>(n));
}

void FirstGameGuide::finish() {
    hint_ = Hint::None;
    if (node_) node_->removeFromParent(true);
    node_.reset();
    if (touches_ && touches_->isRegistered())
        engine::Director::getInstance()->getEventDispatcher().removeEventListener(touches_.get());
}

void FirstGameGuide::show(Hint hint) {
    if (node_) node_->removeFromParent(true);
    node_.reset();
    // Set before the target is checked, because next() counts on from hint_ when a missing target
    // is skipped.
    hint_ = hint;
    engine::Node* target = targets_[static_cast<int>(hint)];
    if (!target) {
        next();
        return;
    }
    const engine::Rect r = worldRect(*target);
    auto label = engine::Label::createWithSystemFont(Translator::getInstance()->t(kTexts[static_cast<int>(hint)]),
                                                     "Arial Bold", 30.f);
    label->setTextColor(engine::Color4B{255, 250, 235, 255});
    const engine::Size ls = label->getContentSize();
    // The label sits in the plate's middle, which leaves 24 units at each side and 14 above and
    // below.
    const float w = ls.width + 48.f, h = ls.height + 28.f;
    auto plate = engine::LayerColor::create(engine::Color4B{43, 36, 63, 235}, w, h);
    plate->setName(kNodeName);
    label->setPosition({w / 2.f, h / 2.f});
    plate->addChild(label);
    // The plate stands beside its target, inside the screen: above the
    // panel, in the middle of the picture, under the clock.
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Vec2 at{r.getMidX() - w / 2.f, r.getMaxY() + 70.f};
    engine::Vec2 tip{r.getMidX(), r.getMaxY() + 4.f};
    if (hint == Hint::Picture) {
        at = {r.getMidX() - w / 2.f, r.getMidY() - h / 2.f};
        tip = at;  // the plate is over what it names: no arrow
    } else if (hint == Hint::Clock) {
        at = {r.getMidX() - w / 2.f, r.getMinY() - 70.f - h};
        tip = {r.getMidX(), r.getMinY() - 4.f};
    }
    // The inner max keeps the upper bound from falling below the lower one, which std::clamp does
    // not allow. In a window 1000 wide, a plate of 300 stays between 8 and 692, while one of 990
    // stands at 8.
    at.x = std::clamp(at.x, 8.f, std::max(8.f, win.width - w - 8.f));
    const engine::Vec2 local = top_->convertToNodeSpace(at);
    plate->setPosition(local);
    top_->addChild(plate, kGuideZ);
    if (!(tip == at)) {
        // The arrow is a child of the plate, so it starts at the plate's edge facing the target,
        // in the plate's own coordinates.
        const engine::Vec2 from =
            hint == Hint::Clock ? engine::Vec2{w / 2.f, h} : engine::Vec2{w / 2.f, 0.f};
        // The end point comes to tip - at, the tip seen from the plate's corner. For an unshifted
        // panel plate 200 wide it runs from (100, 0) to (100, -66); a plate moved by the clamp
        // gets a slanting arrow to the same tip.
        auto arrow = GameFeedback::guideLine(from, from + (tip - (at + from)));
        plate->addChild(arrow);
    }
    // A gentle bob: the hint moves, so it is seen whatever its colours.
    plate->runAction(engine::Repeat::forever(engine::Sequence::create(
        {engine::MoveBy::create(0.6f, {0.f, 6.f}), engine::MoveBy::create(0.6f, {0.f, -6.f})})));
    node_ = plate;
}
