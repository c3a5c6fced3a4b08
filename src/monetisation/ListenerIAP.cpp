#include "monetisation/ListenerIAP.h"

#include "core/ServiceLocator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/plugins/Plugins.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/storage/SettingsStore.h"
#include "core/Constants.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"
#include "services/AwardAmount.h"
#include "core/IServiceModalWindow.h"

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
    onBuy(product.name, product.transactionId);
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

std::string ListenerIAP::grantedKey(const std::string& transactionId) {
    return "iap_granted_" + transactionId + Constants::getPrefixGame();
}

void ListenerIAP::onBuy(const std::string& name, const std::string& transactionId) {
    std::shared_ptr<BuyItemMapped> pack;
    {
        std::lock_guard lock(mutex_);
        if (!packsSet_) {
            // Crediting now would find no pack and acknowledge a purchase
            // that granted nothing: it waits for the packs instead.
            beforePacks_.push_back(Delivery{name, transactionId});
            ENGINE_LOG_INFO("purchase: \"%s\" arrived before the packs are known; it waits for them",
                            engine::Log::printable(name).c_str());
            return;
        }
        for (const auto& candidate : packs_) {
            if (candidate->getName() == name) {
                pack = candidate;
                break;
            }
        }
    }
    if (!pack) {
        // Paid for, but not something this game sells: left with the store
        // (never acknowledged) rather than used up for nothing.
        ENGINE_LOG_ERROR("purchase: \"%s\" (transaction %s) is no pack of %s; not granted and not acknowledged",
                         engine::Log::printable(name).c_str(), engine::Log::printable(transactionId).c_str(),
                         facts::file::kIap);
        return;
    }
    // Called on the store's thread: everything that touches the game waits
    // for the main thread. Dropped there only at exit, unacknowledged, so
    // the store delivers it again.
    engine::Director::postToMainThread([pack, transactionId] { credit(pack, transactionId); });
}

void ListenerIAP::credit(const std::shared_ptr<BuyItemMapped>& pack, const std::string& transactionId) {
    auto* locator = ServiceLocator::Instance();
    auto& store = engine::Settings::get();
    // A store delivers a purchase again until it is acknowledged: the
    // transaction is recorded in the same change that grants it, so it is
    // granted once however often it comes, and acknowledged only once that
    // change is stored.
    const bool recorded = !transactionId.empty();
    if (recorded && store.getBoolForKey(grantedKey(transactionId), false)) {
        ENGINE_LOG_INFO("purchase: transaction %s was granted before; acknowledged again",
                        engine::Log::printable(transactionId).c_str());
        engine::Plugins::purchase().acknowledge(transactionId);
        return;
    }
    // The transaction, the buyer flag and the pack's currencies land together.
    StoredChange change;
    // A write the store refuses is logged there and dooms the change.
    if (recorded && !store.setBoolForKey(grantedKey(transactionId), true)) return;
    if (!store.setBoolForKey(Constants::getKeyWasBuy(), true)) return;
    auto user = locator->getUserService();
    const int crystals = pack->getAwardCrystall();
    const int coins = pack->getAwardCoin();
    if (crystals != 0) user->addCountCurrencyByType(TypeCurrency::CRYSTALL, crystals, false);
    if (coins != 0) user->addCountCurrencyByType(TypeCurrency::MONET, coins, false);
    if (!change.commit()) {
        // Not acknowledged either: the store brings it back next time.
        ENGINE_LOG_ERROR("a purchase's currencies and buyer flag were not stored; the player's balance is unchanged");
        return;
    }
    if (recorded) engine::Plugins::purchase().acknowledge(transactionId);
    // The award windows show what is stored: crystals first, then coins.
    if (auto modals = locator->getServiceModalsWindow()) {
        if (crystals != 0) {
            modals->openAnyWay(kWindowCrystall, kDataCrystall);
            AwardAmount::show(kWindowCrystall, crystals);
        }
        if (coins != 0) {
            modals->openAnyWay(kWindowMonet, kDataMonet);
            AwardAmount::show(kWindowMonet, coins);
        }
    }
}

void ListenerIAP::setBuyItems(std::vector<std::shared_ptr<BuyItemMapped>> packs) {
    std::vector<Delivery> waiting;
    {
        std::lock_guard lock(mutex_);
        packs_ = std::move(packs);
        packsSet_ = true;
        waiting.swap(beforePacks_);
    }
    for (const auto& delivery : waiting) onBuy(delivery.name, delivery.transactionId);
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
