#include "services/AwardAmount.h"

#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "core/IServiceModalWindow.h"

void AwardAmount::show(const std::string& windowId, int amount) {
    // A number has no translation and shows as it stands; the window applies
    // it at once when open, else at its next opening.
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->loadDeferredText(windowId, contract::award::kAmount, text(amount));
}

std::string AwardAmount::text(int amount) { return "+" + std::to_string(amount); }
