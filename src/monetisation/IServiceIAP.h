/*
 * Abstracts the shop behind two lists: products reported by the store and packs configured by the
 * game. A purchase returns no result here; its outcome arrives later through the plug-in's
 * listener.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "monetisation/BuyItemMapped.h"
#include "monetisation/ProductIAP.h"

class IServiceIAP {
public:
    virtual ~IServiceIAP() = default;
    virtual bool isInitSuccess() const = 0;
    virtual void setDebug(bool on) = 0;
    virtual void purchase(const std::string& name) = 0;
    virtual void refresh() = 0;
    virtual std::vector<std::shared_ptr<ProductIAP>> getAllProducts() const = 0;
    /* Null when no product has this id. */
    virtual std::shared_ptr<ProductIAP> getProductById(const std::string& id) const = 0;
    virtual std::vector<std::shared_ptr<BuyItemMapped>> getAllBuyItemMapped() const = 0;
};
