#include "game/TimerView.h"

#include "core/LayoutContract.h"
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
    warning_ = sceneRoot.findAs<engine::Node>(contract::frame::kNoTime);
    text_ = sceneRoot.findAs<engine::ui::Text>(contract::frame::kClockText);
    if (warning_) warning_->setVisible(false);
}

void TimerView::setTime(const std::string& text, bool urgent) {
    if (text_) text_->setString(text);
    if (warning_) warning_->setVisible(urgent);
}
