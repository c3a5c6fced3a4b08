#pragma once

#include "core/GameFacts.h"
#include "services/ProductStoreData.h"

// The purchase step every store window shares: pay for the product through
// the store service, or, when the player cannot pay, invite them to the bank
// over whatever window is open. Nothing is spent on failure.
class BankInvitation {
public:
    static constexpr const char* kWindow = facts::window::kBankInvite;
    static constexpr const char* kData = facts::data::kBankInvite;

    // Whether the product was bought. A product without a description (no
    // tool to buy) is refused and logged, and invites to the bank like any
    // other failed purchase.
    static bool tryBuyOrInvite(const ProductStoreData& product);
    static void open();
};
