#include "game/TimerView.h"

#include "content/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace {

// Over the location and its frame, under the windows.
constexpr int kClockZOrder = 100;

}  // namespace

TimerView::TimerView(engine::Node& sceneRoot) {
    engine::Node* clock = sceneRoot.getChildByName(contract::frame::kClock);
    if (!clock) {
        ENGINE_LOG_ERROR("game frame: no node \"%s\" under \"%s\"; the clock is not shown", contract::frame::kClock,
                         sceneRoot.getName().c_str());
        return;
    }
    clock->setLocalZOrder(kClockZOrder);
    warning_ = clock->getChildByName("no_time");
    text_ = clock->findAs<engine::ui::Text>("text");
    if (!warning_) ENGINE_LOG_ERROR("game frame: no node \"%s\"", contract::frame::kNoTime);
    if (warning_) warning_->setVisible(false);
}

void TimerView::setTime(const std::string& text, bool urgent) {
    if (text_) text_->setString(text);
    if (warning_) warning_->setVisible(urgent);
}
