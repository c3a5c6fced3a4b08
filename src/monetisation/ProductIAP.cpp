/*
 * Copies the plug-in's product field by field into members of its own, so the object stays usable
 * after the plug-in's list changes.
 */
#include "monetisation/ProductIAP.h"

#include "engine/plugins/PurchasePlugin.h"

ProductIAP::ProductIAP(const engine::IapProduct& p)
    : name_(p.name),
      id_(p.id),
      title_(p.title),
      description_(p.description),
      priceValue_(p.priceValue),
      localizedPrice_(p.localizedPrice),
      currencyCode_(p.currencyCode),
      receiptCipheredPayload_(p.receiptCipheredPayload),
      receipt_(p.receipt),
      transactionId_(p.transactionId) {}
