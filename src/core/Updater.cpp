/*
 * Moves a number from a start to an end value on the engine scheduler and reports each value to a
 * weakly held listener. init works out the step and starts a timer under the object's own key;
 * onStep advances, clamps at the end and removes the timer.
 */
#include "core/Updater.h"

#include "core/IListenerUpdate.h"
#include "core/IServiceConstantData.h"
#include "core/IUtilsService.h"
#include "core/ServiceLocator.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"

namespace {
engine::Scheduler& scheduler() { return engine::Director::getInstance()->getScheduler(); }
}  // namespace

Updater::Updater(std::weak_ptr<IListenerUpdate> listener)
    : listener_(std::move(listener)), key_(ServiceLocator::Instance()->getUtilsService()->generateRandomString(10)) {}

Updater::~Updater() {
    // The timer's callback captures this, so it must not outlive the object.
    if (engine::Director::hasInstance()) scheduler().unschedule(key_, this);
}

void Updater::init(int start, int end) {
    start_ = start;
    end_ = end;
    current_ = start;
    auto constants = ServiceLocator::Instance()->getServiceConstData();
    const float duration = constants->getTimeAnimationMonet();
    const int steps = constants->getCountStepForUpdate();
    // Integer division drops the remainder: 0 to 103 in 10 steps gives 10, the tenth tick reports
    // 100 and an eleventh is clamped to 103.
    step_ = steps != 0 ? (end - start) / steps : 0;
    // A range smaller than the step count divides to 0 and would never advance, so 0 to 5 in 10
    // steps is one jump of 5.
    if (step_ == 0 && start != end) step_ = end - start;
    auto& s = scheduler();
    s.unschedule(key_, this);
    s.schedule([this](float) { onStep(); }, this, duration / static_cast<float>(steps), false, key_);
}

void Updater::onStep() {
    auto listener = listener_.lock();
    if (!listener) return;
    current_ += step_;
    if (current_ >= end_) {
        current_ = end_;
        scheduler().unschedule(key_, this);
    }
    listener->updateData(start_, current_, end_, step_);
}
