// Buying tools with coins or crystals and using them.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "services/IServiceStore.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"

using namespace services_test;

namespace {

// Each test starts from a fresh in-memory store and newly registered services, so amounts can be
// checked as exact numbers: 100 coins, 5 crystals, 90 energy, 3 pointers, 2 timers and no energy
// tool. The tests buy through the store service or use tools through the tools service, then read
// balances back through the user service. Window requests are checked in the fake modal log held
// by the economy fixture.
class StoreTools : public ::testing::Test {
protected:
    void SetUp() override {
        memory = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        auto* locator = ServiceLocator::Instance();
        user = locator->getUserService();
        store = locator->getServiceStore();
        tools = locator->getServiceTools();
    }
    // Kept so that a test can wrap this same store in a failing one without losing the data
    // already in it.
    std::shared_ptr<engine::MemorySettingsStore> memory;
    EconomyServices economy;
    std::shared_ptr<IUserService> user;
    std::shared_ptr<IServiceStore> store;
    std::shared_ptr<IServiceTools> tools;
};

}  // namespace

TEST_F(StoreTools, ExactPriceBuysAndLeavesZero) {
    // Leaves 100 - 90 = 10 coins, exactly the price, so the purchase must accept a balance equal
    // to the cost.
    user->addMonet(-90);  // 10 coins; one pointer costs 10
    const auto result = store->tryBuyTool(TypeTool::POINTER, 1);
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(user->getMonet(), 0);
    EXPECT_EQ(tools->getCountTool(TypeTool::POINTER), 4);
}

TEST_F(StoreTools, OneCoinShortReportsTheShortfallAndChangesNothing) {
    user->addMonet(-91);  // 9 coins
    auto listener = std::make_shared<RecordingUserListener>();
    user->addListener(listener);
    // Asking first and then trying must give the same refusal, so both results go through the same
    // checks.
    const auto check = store->canBuyTool(TypeTool::POINTER, 1);
    const auto result = store->tryBuyTool(TypeTool::POINTER, 1);
    for (const auto& r : {check, result}) {
        EXPECT_FALSE(r.ok);
        // The price of 10 minus the 9 coins held.
        EXPECT_EQ(r.shortfall, 1);
        // Stops the test on a null currency, because the next two checks dereference it.
        ASSERT_TRUE(r.currency);
        EXPECT_EQ(r.currency->getTypeCurrency(), TypeCurrency::MONET);
        EXPECT_EQ(r.currency->getSpritePath(), "ui/coin.png");
    }
    EXPECT_EQ(user->getMonet(), 9);
    EXPECT_EQ(tools->getCountTool(TypeTool::POINTER), 3);
    EXPECT_TRUE(listener->changes.empty());
}

TEST_F(StoreTools, CrystalProductsPayInCrystalsAndPacksPayTheirOwnPrice) {
    EXPECT_TRUE(store->tryBuyTool(TypeTool::TIMER, 1).ok);  // 3 crystals
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 2);
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(tools->getCountTool(TypeTool::TIMER), 3);
    // Only 2 crystals remain after the first timer, so a second at 3 is short by 1, even though
    // 100 coins are still there.
    const auto again = store->tryBuyTool(TypeTool::TIMER, 1);
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.shortfall, 1);
    EXPECT_EQ(again.currency->getTypeCurrency(), TypeCurrency::CRYSTALL);

    // The pack has its own price: three single pointers would cost 30.
    EXPECT_TRUE(store->tryBuyTool(TypeTool::POINTER, 3).ok);  // 10 × 2.5 = 25 coins
    EXPECT_EQ(user->getMonet(), 75);
    EXPECT_EQ(tools->getCountTool(TypeTool::POINTER), 6);
}

TEST_F(StoreTools, ProductNotOnSaleFailsWithoutCurrency) {
    // A timer is sold singly but not in twos. Zero shortfall and a null currency tell this failure
    // apart from a lack of money.
    const auto result = store->tryBuyTool(TypeTool::TIMER, 2);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.shortfall, 0);
    EXPECT_FALSE(result.currency);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
}

TEST_F(StoreTools, PurchaseIsOneChangeAndListenersHearOnlyAfterIt) {
    auto failing = std::make_shared<FailingStore>(memory);
    engine::Settings::install(failing);
    auto listener = std::make_shared<RecordingUserListener>();
    user->addListener(listener);
    failing->failWriteNumber(2);  // the tools, after the payment
    // The first write, the payment, has already gone through when the second throws, so unchanged
    // coins below prove that it was rolled back.
    EXPECT_THROW(store->tryBuyTool(TypeTool::POINTER, 1), std::runtime_error);
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(tools->getCountTool(TypeTool::POINTER), 3);
    EXPECT_TRUE(listener->changes.empty());

    // Listeners that read during their notification see the whole purchase.
    struct Reader final : public IListenerUserState {
        std::shared_ptr<IUserService> user;
        std::shared_ptr<IServiceTools> tools;
        std::vector<std::pair<int, int>> seen;
        // Ignores which value changed and reads both, so a half-finished purchase would show up in
        // the recorded pair.
        void onChange(bool, TypeUserData) override {
            seen.push_back({user->getMonet(), tools->getCountTool(TypeTool::POINTER)});
        }
    };
    auto reader = std::make_shared<Reader>();
    reader->user = user;
    reader->tools = tools;
    user->addListener(reader);
    EXPECT_TRUE(store->tryBuyTool(TypeTool::POINTER, 1).ok);
    // Two notifications arrive, and both see the final state; one sent between payment and
    // delivery would have recorded 90 and 3.
    EXPECT_EQ(reader->seen, (std::vector<std::pair<int, int>>{{90, 4}, {90, 4}}));
}

TEST_F(StoreTools, EnergyToolPurchaseShowsItsAnimationUnlessTheStoreIsOpen) {
    economy.modals->opened.insert("STORE_MODAL");
    EXPECT_TRUE(store->tryBuyTool(TypeTool::ENERGETIC, 1).ok);
    EXPECT_TRUE(economy.modals->log.empty());
    // With no window open, the same purchase must now request the animation.
    economy.modals->opened.clear();
    EXPECT_TRUE(store->tryBuyTool(TypeTool::ENERGETIC, 1).ok);
    EXPECT_EQ(economy.modals->log, (std::vector<FakeModalWindow::Request>{
                                       {"putInQueue", "ANIMATION_WINDOW_ENERGETIC", "ENERGETIC"}}));
    // Both purchases were charged, 100 - 2 × 20, whether or not the animation was shown.
    EXPECT_EQ(user->getMonet(), 60);
    EXPECT_EQ(tools->getCountTool(TypeTool::ENERGETIC), 2);
}

TEST_F(StoreTools, EnergyToolNearTheMaximumFillsOnlyToIt) {
    user->addCountTooolByType(TypeTool::ENERGETIC, 1);
    user->addEnergy(-10);  // 80; the tool gives 15 + 5
    EXPECT_TRUE(tools->tryUseTool(TypeTool::ENERGETIC));
    // 80 + 20 would be 100, but energy stops at the maximum of 90 and the tool is still spent.
    EXPECT_EQ(user->getEnergy(), 90);
    EXPECT_EQ(tools->getCountTool(TypeTool::ENERGETIC), 0);
    EXPECT_FALSE(tools->canUseTool(TypeTool::ENERGETIC));
    // A refused use must not take the count below zero or request another window, so just one
    // request is expected below.
    EXPECT_FALSE(tools->tryUseTool(TypeTool::ENERGETIC));
    EXPECT_EQ(tools->getCountTool(TypeTool::ENERGETIC), 0);
    EXPECT_EQ(economy.modals->requestsOf("putInQueue"),
              (std::vector<FakeModalWindow::Request>{{"putInQueue", "ANIMATION_WINDOW_ENERGY", "ENERGY_AWARD"}}));
}

TEST_F(StoreTools, EnergyToolFromTheInventoryOpensItsAwardAtOnce) {
    user->addCountTooolByType(TypeTool::ENERGETIC, 1);
    user->addEnergy(-50);
    // An open inventory changes the request from a queued window to one opened at once.
    economy.modals->opened.insert("INVENTORY_MODAL");
    EXPECT_TRUE(tools->tryUseTool(TypeTool::ENERGETIC));
    // 90 - 50 + 20 stays under the maximum, so the whole gain is credited.
    EXPECT_EQ(user->getEnergy(), 60);
    EXPECT_EQ(economy.modals->log,
              (std::vector<FakeModalWindow::Request>{{"openAnyWay", "ANIMATION_WINDOW_ENERGY", "ENERGY_AWARD"}}));
}

TEST_F(StoreTools, OtherToolsOnlyCountDown) {
    EXPECT_TRUE(tools->tryUseTool(TypeTool::TIMER));
    EXPECT_EQ(tools->getCountTool(TypeTool::TIMER), 1);
    EXPECT_EQ(user->getEnergy(), 90);
    EXPECT_TRUE(economy.modals->log.empty());
}

TEST_F(StoreTools, ListsByCategoryIncludeToolsNotOwned) {
    const auto energy = tools->getAllToolsByCategory(Category::ENERGY);
    // Stops here if the list is empty, since the next lines index into it.
    ASSERT_EQ(energy.size(), 1u);
    EXPECT_EQ(energy[0].count, 0);
    EXPECT_EQ(energy[0].description->getId(), "cup");
    const auto toolRows = tools->getAllToolsByCategory(Category::TOOLS);
    ASSERT_EQ(toolRows.size(), 2u);
    EXPECT_EQ(toolRows[0].description->getTypeTool(), TypeTool::POINTER);
    EXPECT_EQ(toolRows[1].description->getTypeTool(), TypeTool::TIMER);

    const auto all = store->getAllProducts();
    ASSERT_EQ(all.size(), 4u);
    // The second product is the pack of three pointers; its count is the number of units sold, not
    // the number owned.
    EXPECT_EQ(all[1].price, 25);
    EXPECT_EQ(all[1].count, 3);
    EXPECT_EQ(all[2].currency->getTypeCurrency(), TypeCurrency::CRYSTALL);
    const auto energyProducts = store->getAllProductsByCategory(Category::ENERGY);
    ASSERT_EQ(energyProducts.size(), 1u);
    EXPECT_EQ(energyProducts[0].price, 20);
    EXPECT_EQ(energyProducts[0].description->getTypeTool(), TypeTool::ENERGETIC);
}
