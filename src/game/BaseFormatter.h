#pragma once

#include <string>

#include "game/IFormatterTime.h"

// "mm : ss", or "hh:mm : ss" from an hour up. The spaced colon keeps the
// seconds apart from the rest so a ticking clock reads easily; the hours are
// joined tight because they only show on long countdowns.
class BaseFormatter : public IFormatterTime {
public:
    // Below this many seconds the game clock shows its warning.
    static constexpr int kUrgentBelow = 30;

    void setTIme(int seconds, const std::shared_ptr<IGameView>& view) const override;
    std::string getTime(int seconds) const override;
};
