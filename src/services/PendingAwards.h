#pragma once

#include <string>

#include "services/TypeCurrency.h"

// The coins and crystals of a won game are stored with the pass itself; what
// waits for the menu is only their award windows. These keys remember the
// amounts whose windows have not opened yet, so that a game killed (or quit
// from the result screen) before the menu shows them after the restart,
// once, instead of losing or repeating them.
class PendingAwards {
public:
    // Inside the pass's stored change: credits `amount` to the player and
    // marks it as waiting for its window. Notifies no listener; the window
    // does that when it opens.
    static void creditWithWindow(TypeCurrency type, int amount);
    // What is credited and still waits for its window (0 when nothing).
    static int waiting(TypeCurrency type);
    // After the pass committed: a window for `amount` is queued in this
    // process (for the menu).
    static void promiseWindow(TypeCurrency type, int amount);
    // An award window opened: `amount` no longer waits, and the counters
    // hear of it (animated) so they count up while the window shows.
    static void windowOpened(TypeCurrency type, int amount);
    // Puts in the window queue the windows of amounts that wait with no
    // window promised in this process (they were won in a run that ended
    // before the menu showed them). Coins first, then crystals, as after a
    // win. The menu calls it before running its queued commands.
    static void showWindowsWithoutAPromise();

    // The stored key (one per currency).
    static std::string key(TypeCurrency type);
};
