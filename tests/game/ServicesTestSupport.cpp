/*
 * Fills the ServiceLocator with real economy services over small fixed tables, plus one fake for
 * the modal windows, so that expected prices and counts can be worked out by hand.
 * registerEconomy() builds each service from literals and registers it under its interface. Base
 * prices come from balanceTable(), while the products carry a factor and a currency. The locator
 * is a singleton, so what is registered here stays in place after the call. The caller gets back
 * just the fake, to read what the services asked of it.
 */
#include "ServicesTestSupport.h"

#include "services/ApplierEffectEnergy.h"
#include "services/BalanceServiceImpl.h"
#include "services/ProdUserService.h"
#include "services/ServiceCurrency.h"
#include "services/ServiceStartDataImpl.h"
#include "services/ServiceStoreImpl.h"
#include "services/ServiceToolsImpl.h"

namespace services_test {

// The keys are plain strings, so a price changed here also moves the amounts that the header's
// comment and the tests count on. The 15.9 has a fraction, while the header counts it as 15, which
// makes one energy tool worth 15 + 5 = 20.
std::map<std::string, float> balanceTable() {
    return {{"energy", 2.0f},          {"price_one_cup_of_coffee", 20.0f}, {"price_one_pointer", 10.0f},
            {"price_one_timer", 3.0f}, {"monet_ads_for_view", 10.0f},      {"crystall_for_minimum_buy", 7.0f},
            {"increase_energy", 15.9f}, {"price_monet", 1.5f},              {"price_crystall", 2.5f}};
}

EconomyServices registerEconomy() {
    auto* locator = ServiceLocator::Instance();
    EconomyServices out;
    out.modals = std::make_shared<FakeModalWindow>();
    // The cast settles which interface the service is registered under; out.modals keeps the
    // concrete type, so tests can reach the log and the queue of the same object.
    locator->registerService(std::static_pointer_cast<IServiceModalWindow>(out.modals));
    locator->registerService(std::static_pointer_cast<IServiceStartData>(std::make_shared<ServiceStartDataImpl>(
        std::map<TypeCurrency, int>{{TypeCurrency::MONET, 100}, {TypeCurrency::CRYSTALL, 5}})));
    locator->registerService(
        std::static_pointer_cast<IBalanceService>(std::make_shared<BalanceServiceImpl>(balanceTable())));
    locator->registerService(std::static_pointer_cast<IServiceCurrency>(std::make_shared<ServiceCurrency>(
        std::vector<std::shared_ptr<DataCurrency>>{
            std::make_shared<DataCurrency>("monet_cur_type", "ui/coin.png"),
            std::make_shared<DataCurrency>("crystall_cur_type", "ui/crystal.png")})));
    locator->registerService(std::static_pointer_cast<IUserService>(
        std::make_shared<ProdUserService>(std::map<int, float>{{0, 1.0f}, {1, 1.0f}, {2, 1.0f}})));

    std::map<TypeTool, std::shared_ptr<ProductDescription>> descriptions{
        {TypeTool::POINTER, std::make_shared<ProductDescription>(TypeTool::POINTER, "tools/pointer.png", 1.0f,
                                                                 "describe_pointer", "pointer", 3, Category::TOOLS)},
        {TypeTool::TIMER, std::make_shared<ProductDescription>(TypeTool::TIMER, "tools/timer.png", 1.0f,
                                                               "describe_timer", "timer", 2, Category::TOOLS)},
        {TypeTool::ENERGETIC, std::make_shared<ProductDescription>(TypeTool::ENERGETIC, "tools/cup.png", 1.0f,
                                                                   "describe_cup", "cup", 0, Category::ENERGY)}};
    // The descriptions are moved into the service, so the local map must not be used after this.
    // The 5 is the energy tool's own bonus.
    locator->registerService(std::static_pointer_cast<IServiceTools>(std::make_shared<ServiceToolsImpl>(
        std::move(descriptions),
        std::make_shared<ApplierEffectEnergy>(std::map<TypeTool, int>{{TypeTool::ENERGETIC, 5}}))));

    // With factor 1 a product costs its balance price: 10 coins for a pointer, 3 crystals for a
    // timer, 20 coins for the energy tool.
    std::vector<std::shared_ptr<ProductInStore>> products{
        std::make_shared<ProductInStore>(TypeTool::POINTER, 1,
                                         std::make_shared<SoldItem>(TypeCurrency::MONET, 1.0f, TypeTool::POINTER)),
        std::make_shared<ProductInStore>(TypeTool::POINTER, 3,
                                         std::make_shared<SoldItem>(TypeCurrency::MONET, 2.5f, TypeTool::POINTER)),
        std::make_shared<ProductInStore>(TypeTool::TIMER, 1,
                                         std::make_shared<SoldItem>(TypeCurrency::CRYSTALL, 1.0f, TypeTool::TIMER)),
        std::make_shared<ProductInStore>(TypeTool::ENERGETIC, 1,
                                         std::make_shared<SoldItem>(TypeCurrency::MONET, 1.0f, TypeTool::ENERGETIC))};
    locator->registerService(
        std::static_pointer_cast<IServiceStore>(std::make_shared<ServiceStoreImpl>(std::move(products))));
    return out;
}

}  // namespace services_test
