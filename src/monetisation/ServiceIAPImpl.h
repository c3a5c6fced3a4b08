/*
 * Declares a purchase service without fields, so its instances all see the same products and
 * packs.
 */
#pragma once

#include "monetisation/IServiceIAP.h"

// Purchases through the plug-in; all state is in ListenerIAP.
class ServiceIAPImpl final : public IServiceIAP {
public:
    explicit ServiceIAPImpl(std::vector<std::shared_ptr<BuyItemMapped>> packs);

    bool isInitSuccess() const override;
    void setDebug(bool on) override;
    void purchase(const std::string& name) override;
    void refresh() override;
    // The vector is a copy taken under the listener's mutex, but its elements are shared with the
    // listener.
    std::vector<std::shared_ptr<ProductIAP>> getAllProducts() const override;
    std::shared_ptr<ProductIAP> getProductById(const std::string& id) const override;
    std::vector<std::shared_ptr<BuyItemMapped>> getAllBuyItemMapped() const override;
};
