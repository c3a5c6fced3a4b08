/*
 * Tries to buy a tool product through the store service and opens the bank invitation window
 * whenever that does not succeed.
 */
#include "windows/BankInvitation.h"

#include "core/ServiceLocator.h"
#include "engine/core/Log.h"
#include "services/IServiceStore.h"
#include "core/IServiceModalWindow.h"

bool BankInvitation::tryBuyOrInvite(const ProductStoreData& product) {
    auto store = ServiceLocator::Instance()->getServiceStore();
    bool bought = false;
    if (!product.description) {
        ENGINE_LOG_ERROR("store purchase: a product of %d without a tool description cannot be bought", product.count);
    } else if (store) {
        bought = store->tryBuyTool(product.description->getTypeTool(), product.count).ok;
    }
    // Also reached with no store service, since bought starts false; without a window service
    // nothing opens.
    if (!bought) open();
    return bought;
}

void BankInvitation::open() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->openAnyWay(kWindow, kData);
}
