#include "game/BaseFormatter.h"

#include "game/IGameView.h"

namespace {

std::string twoDigits(int value) {
    return (value < 10 ? "0" : "") + std::to_string(value);
}

}  // namespace

std::string BaseFormatter::getTime(int seconds) const {
    // A negative count is a clock that ran past zero; it shows as zero rather
    // than as "0-1 : 0-5".
    if (seconds < 0) seconds = 0;
    const int minutes = seconds / 60;
    const int hours = minutes / 60;
    std::string minuteText = twoDigits(minutes);
    if (hours > 0) minuteText = twoDigits(hours) + ":" + twoDigits(minutes % 60);
    return minuteText + " : " + twoDigits(seconds % 60);
}

void BaseFormatter::setTIme(int seconds, const std::shared_ptr<IGameView>& view) const {
    if (view) view->setTime(getTime(seconds), seconds < kUrgentBelow);
}
