#include "services/CbOnOpenWindowCurrency.h"

#include "app/GameFacts.h"
#include "services/PendingAwards.h"
#include "windows/AwardAmount.h"

// The amount was credited with the win; the window shows it, settles it and
// lets the counters count up.
void CbOnOpenWindowCurrency::onOpen() {
    AwardAmount::show(type_ == TypeCurrency::CRYSTALL ? facts::window::kAwardCrystal : facts::window::kAwardMonet,
                      amount_);
    PendingAwards::windowOpened(type_, amount_);
}
