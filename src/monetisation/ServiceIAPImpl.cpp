/*
 * Connects the game's purchase interface to the plug-in and to ListenerIAP. Commands go straight
 * to the plug-in, while queries read what the listener has collected. A purchase is credited
 * later, when the plug-in calls the listener's onSuccess.
 */
#include "monetisation/ServiceIAPImpl.h"

#include "engine/plugins/Plugins.h"
#include "monetisation/ListenerIAP.h"

ServiceIAPImpl::ServiceIAPImpl(std::vector<std::shared_ptr<BuyItemMapped>> packs) {
    // The first call also registers the listener with the plug-in, so it must come before the
    // catch-up below.
    auto* listener = ListenerIAP::Instance();
    // The plug-in was initialised at launch, before its listener existed.
    if (!engine::Plugins::purchase().getProducts().empty()) listener->onInitialized(true);
    // Replaces the list shared by the whole process; onBuy searches it by name.
    listener->setBuyItems(std::move(packs));
}

bool ServiceIAPImpl::isInitSuccess() const { return ListenerIAP::Instance()->isInitialized(); }
void ServiceIAPImpl::setDebug(bool on) { engine::Plugins::purchase().setDebug(on); }
void ServiceIAPImpl::purchase(const std::string& name) { engine::Plugins::purchase().purchase(name); }
void ServiceIAPImpl::refresh() { engine::Plugins::purchase().refresh(); }
std::vector<std::shared_ptr<ProductIAP>> ServiceIAPImpl::getAllProducts() const {
    return ListenerIAP::Instance()->getProducts();
}
std::shared_ptr<ProductIAP> ServiceIAPImpl::getProductById(const std::string& id) const {
    // Null when the listener holds no product with this id.
    return ListenerIAP::Instance()->getProductById(id);
}
std::vector<std::shared_ptr<BuyItemMapped>> ServiceIAPImpl::getAllBuyItemMapped() const {
    return ListenerIAP::Instance()->getBuyItems();
}
