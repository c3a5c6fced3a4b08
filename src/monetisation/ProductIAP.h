/*
 * Holds a snapshot of one store product, taken in the constructor and only read afterwards.
 * ListenerIAP builds a fresh set whenever it takes the plug-in's list, so an older object keeps
 * its old values.
 */
#pragma once

#include <string>

namespace engine {
// A forward declaration is enough for a reference parameter and keeps the plug-in header out of
// this one.
struct IapProduct;
}

// A product as the purchase plug-in reports it. Immutable.
class ProductIAP {
public:
    explicit ProductIAP(const engine::IapProduct& product);

    const std::string& getName() const { return name_; }
    // ListenerIAP::getProductById compares this id, whereas a bought pack is found by the
    // product's name.
    const std::string& getId() const { return id_; }
    const std::string& getTitle() const { return title_; }
    const std::string& getDescription() const { return description_; }
    float getPriceValue() const { return priceValue_; }
    const std::string& getLocalizedPrice() const { return localizedPrice_; }
    const std::string& getCurrencyCode() const { return currencyCode_; }
    const std::string& getReceiptCipheredPayload() const { return receiptCipheredPayload_; }
    const std::string& getReceipt() const { return receipt_; }
    const std::string& getTransactionId() const { return transactionId_; }

private:
    std::string name_;
    std::string id_;
    std::string title_;
    std::string description_;
    float priceValue_;
    std::string localizedPrice_;
    std::string currencyCode_;
    std::string receiptCipheredPayload_;
    std::string receipt_;
    std::string transactionId_;
};
