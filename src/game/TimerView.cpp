/*
 * Shows the play clock, its low-time warning and the flash that shakes the clock. setTime and
 * flash share two flags: one holds the latest urgency, the other says that a flash is running.
 * While it runs, the flash alone controls the warning's visibility, and its closing callback
 * applies the latest urgency.
 */
#include "game/TimerView.h"

#include "core/LayoutContract.h"
#include "engine/actions/Action.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

// Over the location and its frame, under the windows.
constexpr int kClockZOrder = 100;

}  // namespace

TimerView::TimerView(engine::Node& sceneRoot) {
    engine::Node* clock = sceneRoot.findAs<engine::Node>(contract::frame::kClock);
    if (!clock) return;
    clock->setLocalZOrder(kClockZOrder);
    clock_ = clock;
    // The resting position and, below, the text colour are read once here, so a flash that
    // interrupts another cannot take a shifted place or the red as normal.
    base_ = clock->getPosition();
    warning_ = sceneRoot.findAs<engine::Node>(contract::frame::kNoTime);
    text_ = sceneRoot.findAs<engine::ui::Text>(contract::frame::kClockText);
    playMode_ = sceneRoot.findAs<engine::ui::Text>(contract::frame::kPlayMode);
    if (warning_) warning_->setVisible(false);
    if (text_) ink_ = text_->getTextColor();
}

void TimerView::setPlayMode(const std::string& text) {
    if (playMode_) playMode_->setString(text);
}

void TimerView::setTime(const std::string& text, bool urgent) {
    if (text_) text_->setString(text);
    *urgent_ = urgent;
    // During a flash the urgency is only stored, so a clock tick does not disturb the blinking.
    if (warning_ && !*flashing_) warning_->setVisible(urgent);
}

void TimerView::flash() {
    if (!clock_) return;
    // Drops the earlier flash with its closing callback, which would otherwise end the new one
    // early. It may have stopped mid-shake, hence the resets below.
    clock_->stopActionByTag(kFlashTag);
    *flashing_ = true;
    clock_->setPosition(base_);
    clock_->setScale(1.f);
    if (text_) text_->setTextColor(engine::Color4B{220, 30, 30, 255});
    const float d = 14.f, step = 0.05f;
    std::vector<engine::ActionPtr> shake;
    for (int i = 0; i < 4; ++i) {
        // Offsets from the base run 14, -14, 14, -14 and so on, and the last step of 14 brings the
        // sum back to 0. Nine steps of 0.05 s take 0.45 s.
        shake.push_back(engine::MoveBy::create(step, {i == 0 ? d : 2.f * d, 0.f}));
        shake.push_back(engine::MoveBy::create(step, {-2.f * d, 0.f}));
    }
    shake.push_back(engine::MoveBy::create(step, {d, 0.f}));
    // Copied to a local so that the blink actions capture the node and not this object.
    engine::Node* warning = warning_;
    auto blink = [warning](bool on) { return engine::CallFunc::create([warning, on] { if (warning) warning->setVisible(on); }); };
    // The scale and blink sequence is the longer of the two parallel parts: 0.12 + 0.15 + 0.15 +
    // 0.2 = 0.62 s. The delay after it fills the flash up to kFlashSeconds, so a change to those
    // durations must change the 0.62 too.
    auto action = engine::Sequence::create(
        {engine::Spawn::create({engine::Sequence::create(shake),
                                engine::Sequence::create({engine::ScaleTo::create(0.12f, 1.3f), blink(true),
                                                          engine::DelayTime::create(0.15f), blink(false),
                                                          engine::DelayTime::create(0.15f), blink(true),
                                                          engine::ScaleTo::create(0.2f, 1.f)})}),
         engine::DelayTime::create(kFlashSeconds - 0.62f),
         engine::CallFunc::create([clock = clock_, text = text_, warning, base = base_, ink = ink_,
                                   flashing = flashing_, urgent = urgent_] {
             *flashing = false;
             clock->setPosition(base);
             if (text) text->setTextColor(ink);
             // Reads the flag when the flash ends, so urgency that changed meanwhile is respected.
             if (warning) warning->setVisible(*urgent);
         })});
    action->setTag(kFlashTag);
    clock_->runAction(action);
}
