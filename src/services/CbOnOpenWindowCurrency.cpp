#include "services/CbOnOpenWindowCurrency.h"

#include "core/GameFacts.h"
#include "services/PendingAwards.h"
#include "services/AwardAmount.h"

// The amount waited, stored, since the win; the window shows it, pays it
// and lets the counters count up.
void CbOnOpenWindowCurrency::onOpen() {
    AwardAmount::show(type_ == TypeCurrency::CRYSTALL ? facts::window::kAwardCrystal : facts::window::kAwardMonet,
                      amount_);
    PendingAwards::windowOpened(type_, amount_);
}
