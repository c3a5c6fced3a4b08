/*
 * Lists the store's products and sells them. A purchase finds the product by tool and count,
 * compares its price with what the player owns in that currency, then takes the price and adds the
 * tools in one stored change. Names, currencies and amounts come from other services at the time
 * of the call, so the lists reflect their current state.
 */
#include "services/ServiceStoreImpl.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "services/IServiceCurrency.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"
#include "core/IServiceModalWindow.h"

namespace {

// Appends in the order of the product list. A null category lets every product through, even one
// whose tool has no description; with a category given, such a product is left out.
void appendProducts(const std::vector<std::shared_ptr<ProductInStore>>& products, const Category* category,
                    std::vector<ProductStoreData>& out) {
    auto* locator = ServiceLocator::Instance();
    auto tools = locator->getServiceTools();
    auto currencies = locator->getServiceCurrency();
    for (const auto& product : products) {
        auto description = tools->getProductDescription(product->getTypeTool());
        if (category && (!description || description->getCategory() != *category)) continue;
        const auto& sold = product->getSoldItem();
        ProductStoreData data;
        data.price = sold->getPrice();
        data.currency = currencies->getDataCurrency(sold->getTypeCurrency());
        data.count = product->getCount();
        data.description = std::move(description);
        out.push_back(std::move(data));
    }
}

}  // namespace

std::vector<ProductStoreData> ServiceStoreImpl::getAllProducts() const {
    std::vector<ProductStoreData> result;
    appendProducts(products_, nullptr, result);
    return result;
}

std::vector<ProductStoreData> ServiceStoreImpl::getAllProductsByCategory(Category category) const {
    std::vector<ProductStoreData> result;
    appendProducts(products_, &category, result);
    return result;
}

// Tool and count must both match: a product of 5 is not found by asking for 1 or 10.
std::shared_ptr<SoldItem> ServiceStoreImpl::getPrice(TypeTool tool, int count) const {
    for (const auto& product : products_)
        if (product->getCount() == count && product->getTypeTool() == tool) return product->getSoldItem();
    return nullptr;
}

BuyCheckResult ServiceStoreImpl::canBuyImpl(const SoldItem& item) const {
    auto* locator = ServiceLocator::Instance();
    const int owned = locator->getUserService()->getCountCurrencyByType(item.getTypeCurrency());
    const int price = item.getPrice();
    BuyCheckResult result;
    // Owning exactly the price is enough. With 30 owned and a price of 50 the difference is -20,
    // so the shortfall is 20. Shortfall and currency are filled in only on refusal.
    if (owned - price < 0) {
        result.ok = false;
        result.shortfall = price - owned;
        result.currency = locator->getServiceCurrency()->getDataCurrency(item.getTypeCurrency());
    } else {
        result.ok = true;
    }
    return result;
}

BuyCheckResult ServiceStoreImpl::canBuyTool(TypeTool tool, int count) const {
    auto item = getPrice(tool, count);
    if (!item) return BuyCheckResult{};
    return canBuyImpl(*item);
}

BuyCheckResult ServiceStoreImpl::tryBuyTool(TypeTool tool, int count) const {
    BuyCheckResult result = canBuyTool(tool, count);
    if (!result.ok) return result;
    // Looked up again because the check result does not carry the item.
    auto item = getPrice(tool, count);
    auto* locator = ServiceLocator::Instance();
    auto user = locator->getUserService();
    {
        // Paying and receiving are one change: never the coins without the tools.
        StoredChange change;
        user->addCountCurrencyByType(item->getTypeCurrency(), -item->getPrice(), false);
        user->addCountTooolByType(tool, count);
        if (!change.commit()) return BuyCheckResult{};
    }
    // Reached only after the commit, so a refused purchase queues no award window. An open store
    // window also keeps it from being queued.
    if (tool == TypeTool::ENERGETIC) {
        auto modals = locator->getServiceModalsWindow();
        if (modals && !modals->isOpened(facts::window::kStore))
            modals->putInQueue(facts::window::kAwardEnergetic, facts::data::kAwardEnergetic);
    }
    return result;
}
