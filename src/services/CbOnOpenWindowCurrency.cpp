#include "services/CbOnOpenWindowCurrency.h"

#include "services/PendingAwards.h"

// The amount was credited with the win; the window settles it and lets the
// counters count up.
void CbOnOpenWindowCurrency::onOpen() { PendingAwards::windowOpened(type_, amount_); }
