#include "monetisation/ListenerIAP.h"

#include "app/ServiceLocator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/plugins/Plugins.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/SettingsStore.h"
#include "services/Constants.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"
#include "windows/IServiceModalWindow.h"

ListenerIAP* ListenerIAP::Instance() {
    // Shared so that the plug-in can keep it alive while it may still call it.
    static std::shared_ptr<ListenerIAP> instance = [] {
        std::shared_ptr<ListenerIAP> listener(new ListenerIAP());
        engine::Plugins::purchase().setListener(listener);
        return listener;
    }();
    return instance.get();
}

void ListenerIAP::takeProductsFromPlugin() {
    std::vector<std::shared_ptr<ProductIAP>> products;
    for (const auto& product : engine::Plugins::purchase().getProducts())
        products.push_back(std::make_shared<ProductIAP>(product));
    std::lock_guard lock(mutex_);
    products_ = std::move(products);
}

void ListenerIAP::onInitialized(bool ok) {
    initialized_.store(ok);
    ENGINE_LOG_DEBUG("onInit");
    takeProductsFromPlugin();
}

void ListenerIAP::onSuccess(const engine::IapProduct& product) {
    ENGINE_LOG_DEBUG("onSuccess prooduct = %s\n", product.name.c_str());
    onBuy(product.name);
}

void ListenerIAP::onFailure(const engine::IapProduct& product, const std::string& message) {
    ENGINE_LOG_DEBUG("onFailure prooduct = %s  ; with message = %s\n", product.name.c_str(), message.c_str());
}

void ListenerIAP::onCanceled(const engine::IapProduct& product) {
    ENGINE_LOG_DEBUG("onCanceled prooduct = %s\n", product.name.c_str());
}

void ListenerIAP::onRestored(const engine::IapProduct& product) {
    ENGINE_LOG_DEBUG("onRestored prooduct = %s\n", product.name.c_str());
}

void ListenerIAP::onProductRequestSuccess(const std::vector<engine::IapProduct>&) {
    ENGINE_LOG_DEBUG("onProductRequestSuccess\n");
    takeProductsFromPlugin();
}

void ListenerIAP::onProductRequestFailure(const std::string& message) {
    ENGINE_LOG_DEBUG("onProductRequestFailure msg = %s\n", message.c_str());
}

void ListenerIAP::onRestoreComplete(bool, const std::string& message) {
    ENGINE_LOG_DEBUG("onRestoreComplete msg = %s\n", message.c_str());
}

void ListenerIAP::onBuy(const std::string& name) {
    std::shared_ptr<BuyItemMapped> pack;
    {
        std::lock_guard lock(mutex_);
        for (const auto& candidate : packs_) {
            if (candidate->getName() == name) {
                pack = candidate;
                break;
            }
        }
    }
    // Called on the store's thread: everything that touches the game waits
    // for the main thread.
    engine::Director::getInstance()->getScheduler().performFunctionInMainThread([pack] { credit(pack); });
}

void ListenerIAP::credit(const std::shared_ptr<BuyItemMapped>& pack) {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    // The buyer flag and the pack's currencies land together.
    StoredChange change;
    // A write the store refuses is logged there and abandons the change.
    if (!engine::Settings::get().setBoolForKey(Constants::getKeyWasBuy(), true)) return;
    if (pack) {
        auto user = locator->getUserService();
        if (pack->getAwardCrystall() != 0) {
            if (modals) modals->openAnyWay(kWindowCrystall, kDataCrystall);
            user->addCountCurrencyByType(TypeCurrency::CRYSTALL, pack->getAwardCrystall(), false);
        }
        if (pack->getAwardCoin() != 0) {
            if (modals) modals->openAnyWay(kWindowMonet, kDataMonet);
            user->addCountCurrencyByType(TypeCurrency::MONET, pack->getAwardCoin(), false);
        }
    }
    if (!change.commit())
        ENGINE_LOG_ERROR("a purchase's currencies and buyer flag were not stored; the player's balance is unchanged");
}

void ListenerIAP::setBuyItems(std::vector<std::shared_ptr<BuyItemMapped>> packs) {
    std::lock_guard lock(mutex_);
    packs_ = std::move(packs);
}

std::vector<std::shared_ptr<BuyItemMapped>> ListenerIAP::getBuyItems() const {
    std::lock_guard lock(mutex_);
    return packs_;
}

std::vector<std::shared_ptr<ProductIAP>> ListenerIAP::getProducts() const {
    std::lock_guard lock(mutex_);
    return products_;
}

std::shared_ptr<ProductIAP> ListenerIAP::getProductById(const std::string& id) const {
    std::lock_guard lock(mutex_);
    for (const auto& product : products_)
        if (product->getId() == id) return product;
    return nullptr;
}
