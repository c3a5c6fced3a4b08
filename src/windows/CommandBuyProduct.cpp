/*
 * Leaves the payment and the invitation to BankInvitation and runs the follow-up only on true; a
 * null follow-up is replaced at construction, so the call needs no check.
 */
#include "windows/CommandBuyProduct.h"

#include "core/ServiceLocator.h"
#include "services/IServiceStore.h"
#include "windows/BankInvitation.h"
#include "core/NullStrategyBtn.h"

CommandBuyProduct::CommandBuyProduct(ProductStoreData product, std::shared_ptr<IStrategyBtn> next)
    : product_(std::move(product)), next_(next ? std::move(next) : std::make_shared<NullStrategyBtn>()) {}

void CommandBuyProduct::onPressEnded() {
    if (BankInvitation::tryBuyOrInvite(product_)) next_->onPressEnded();
}
