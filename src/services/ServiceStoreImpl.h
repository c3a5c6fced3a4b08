#pragma once

#include <memory>
#include <vector>

#include "services/IServiceStore.h"
#include "services/ProductInStore.h"

class ServiceStoreImpl final : public IServiceStore {
public:
    explicit ServiceStoreImpl(std::vector<std::shared_ptr<ProductInStore>> products)
        : products_(std::move(products)) {}

    std::vector<ProductStoreData> getAllProducts() const override;
    std::vector<ProductStoreData> getAllProductsByCategory(Category category) const override;
    BuyCheckResult canBuyTool(TypeTool tool, int count) const override;
    // Pays and adds the tools as one stored change.
    BuyCheckResult tryBuyTool(TypeTool tool, int count) const override;

    // The first product with that tool and count; empty when none.
    std::shared_ptr<SoldItem> getPrice(TypeTool tool, int count) const;
    BuyCheckResult canBuyImpl(const SoldItem& item) const;

    const std::vector<std::shared_ptr<ProductInStore>>& getProducts() const { return products_; }

private:
    std::vector<std::shared_ptr<ProductInStore>> products_;
};
