#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

// One store product as the purchase plug-in reports it. After a purchase the
// receipt fields carry that transaction; in the product list they are empty.
struct IapProduct {
    std::string name;  // the name purchase() takes
    std::string id;    // the store's identifier
    std::string title;
    std::string description;
    float priceValue = 0.0f;
    std::string localizedPrice;  // ready to show, currency sign included
    std::string currencyCode;    // ISO 4217
    std::string receiptCipheredPayload;
    std::string receipt;
    std::string transactionId;
    std::string type;  // "consumable" or "non_consumable"

    bool operator==(const IapProduct&) const = default;
};

// Receives the results of the purchase plug-in. Like the store SDKs it
// stands for, the plug-in calls these on a worker thread: an implementation
// must hand any change of application state to the main thread (the
// scheduler's performFunctionInMainThread) and must not block for long.
// Callbacks may call back into the plug-in (getProducts() in particular).
class IPurchaseListener {
public:
    virtual ~IPurchaseListener() = default;
    virtual void onInitialized(bool ok) = 0;
    // A paid purchase, with its transactionId. Like a real store the plug-in
    // delivers it again (at the next init, typically the next launch) until
    // acknowledge() is called with that id, so the listener must record and
    // grant it durably before acknowledging, and must grant an id it has
    // already granted no second time.
    virtual void onSuccess(const IapProduct& product) = 0;
    virtual void onFailure(const IapProduct& product, const std::string& message) = 0;
    virtual void onCanceled(const IapProduct& product) = 0;
    virtual void onRestored(const IapProduct& product) = 0;
    virtual void onProductRequestSuccess(const std::vector<IapProduct>& products) = 0;
    virtual void onProductRequestFailure(const std::string& message) = 0;
    virtual void onRestoreComplete(bool ok, const std::string& message) = 0;
};

// The in-app purchase plug-in. Requests are made on the main thread and
// answered later through the listener. getProducts() is safe from any thread.
class IPurchasePlugin {
public:
    virtual ~IPurchasePlugin() = default;
    // Connects to the store; onInitialized follows, then onSuccess for every
    // paid purchase not yet acknowledged. Products are known only after that.
    virtual void init() = 0;
    // The plug-in keeps the listener alive while it may still call it.
    // nullptr detaches: results that arrive later are dropped.
    virtual void setListener(std::shared_ptr<IPurchaseListener> listener) = 0;
    // The products known so far (empty before initialisation completes).
    virtual std::vector<IapProduct> getProducts() const = 0;
    // Buys the product of that name; onSuccess, onFailure or onCanceled follows.
    virtual void purchase(const std::string& name) = 0;
    // The purchase with that transaction id has been granted and recorded:
    // the store may forget it. Unknown ids are ignored. Main thread.
    virtual void acknowledge(const std::string& transactionId) = 0;
    // Asks the store for the product list again; onProductRequestSuccess or
    // onProductRequestFailure follows.
    virtual void refresh() = 0;
    // Replays earlier non-consumable purchases: onRestored per product, then
    // onRestoreComplete.
    virtual void restore() = 0;
    // Verbose logging of the plug-in's own steps.
    virtual void setDebug(bool on) = 0;
};

}  // namespace engine
