#pragma once

#include <string>

#include "services/TypeCurrency.h"

// The coins and crystals of a won game are paid when their award windows
// open in the menu, and are durable before that: the pass stores them here,
// in its own stored change, as amounts waiting for their windows. Opening a
// window pays its amount and settles it in one change. A game killed (or
// quit from the result screen) before the menu shows them gets them after
// the restart, each window once, each amount paid once.
class PendingAwards {
public:
    // Inside the pass's stored change: `amount` waits for its window. The
    // player's balance is not touched until the window opens.
    static void storeForWindow(TypeCurrency type, int amount);
    // What waits for its window, not paid yet (0 when nothing).
    static int waiting(TypeCurrency type);
    // After the pass committed: a window for `amount` is queued in this
    // process (for the menu).
    static void promiseWindow(TypeCurrency type, int amount);
    // An award window opened: `amount` (never more than waits) is added to
    // the balance and no longer waits, in one stored change; the counters
    // hear of it (animated) and count up while the window shows.
    static void windowOpened(TypeCurrency type, int amount);
    // Puts in the window queue the windows of amounts that wait with no
    // window promised in this process (they were won in a run that ended
    // before the menu showed them). Coins first, then crystals, as after a
    // win. The menu calls it before running its queued commands.
    static void showWindowsWithoutAPromise();

    // The stored key (one per currency).
    static std::string key(TypeCurrency type);
};
