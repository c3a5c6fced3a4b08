// Opening locations for stars and coins, the energy cost of a game, and the
// balance conversions behind both.

#include <limits>
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "services/BalanceServiceImpl.h"
#include "core/Constants.h"
#include "services/IUserService.h"
#include "services/ServiceCurrency.h"
#include "services/ServiceLocationEnergyImpl.h"
#include "services/ServiceLocations.h"

using namespace services_test;

namespace {

// The player starts with 100 coins and 90 energy, the figures that the sums in the tests count
// from. The user service is fetched last, after the economy has been registered.
class LocationAccess : public ::testing::Test {
protected:
    void SetUp() override {
        memory = installMemoryStore();
        installManualClock();
        registerEconomy();
        fakeProgress = std::make_shared<FakeProgress>();
        fakeProgress->stars = {{"start", 2}, {"second", 1}};  // 3 stars in all
        // The cast hands the fake over as the interface it stands in for, while the fixture keeps
        // the concrete type whose stars it can set.
        ServiceLocator::Instance()->registerService(std::static_pointer_cast<IServiceProgressLocation>(fakeProgress));
        user = ServiceLocator::Instance()->getUserService();
    }
    // Called by each test and not by SetUp, so that a test can first put flags into the store
    // which the new object then finds. Demands are pairs of coins and stars; "free" has an open
    // flag but no demand at all.
    std::shared_ptr<ServiceLocations> makeLocations() {
        return std::make_shared<ServiceLocations>(
            std::map<std::string, DemandForLocation>{{"cheap", {100.9f, 3}}, {"starry", {10.0f, 4}}},
            std::map<std::string, bool>{{"start", true}, {"cheap", false}, {"starry", false}, {"free", false}});
    }
    std::shared_ptr<engine::MemorySettingsStore> memory;
    std::shared_ptr<FakeProgress> fakeProgress;
    std::shared_ptr<IUserService> user;
};

}  // namespace

TEST_F(LocationAccess, FileOpenFlagsAreStoredAndOpenStaysOpen) {
    // Written before the locations are built: the stored true has to win over the false that the
    // map gives for "cheap".
    EXPECT_TRUE(memory->setBoolForKey(Constants::getPrefixForStatusLocation() + "cheap", true));  // opened in an earlier run
    auto locations = makeLocations();
    EXPECT_TRUE(locations->isOpenLocation("start"));
    EXPECT_TRUE(locations->isOpenLocation("cheap"));
    EXPECT_FALSE(locations->isOpenLocation("starry"));
    EXPECT_FALSE(locations->isOpenLocation("unknown"));
}

TEST_F(LocationAccess, ExactCoinsAndEnoughStarsOpenAndPayOnce) {
    auto locations = makeLocations();
    // Demand 100.9 truncates to 100 coins; the player has exactly 100 and 3 stars.
    EXPECT_TRUE(locations->canOpenLocation("cheap"));
    auto listener = std::make_shared<RecordingUserListener>();
    user->addListener(listener);
    EXPECT_TRUE(locations->tryOpenLocation("cheap"));
    EXPECT_EQ(user->getMonet(), 0);
    EXPECT_TRUE(locations->isOpenLocation("cheap"));
    // Opening takes coins and sets a flag, yet the listener hears of a single change.
    EXPECT_EQ(listener->changes.size(), 1u);
    // With 500 coins the price is covered again, so the refusal below can only come from the
    // location being open already.
    user->addMonet(500);
    EXPECT_FALSE(locations->tryOpenLocation("cheap"));
    EXPECT_EQ(user->getMonet(), 500);
}

TEST_F(LocationAccess, ShortOfCoinsOrStarsNothingChanges) {
    auto locations = makeLocations();
    // A negative amount takes coins away and leaves the player one short of the 100 that "cheap"
    // costs.
    user->addMonet(-1);  // 99
    EXPECT_FALSE(locations->tryOpenLocation("cheap"));
    EXPECT_EQ(user->getMonet(), 99);
    EXPECT_FALSE(locations->tryOpenLocation("starry"));  // 4 stars needed, 3 owned
    EXPECT_FALSE(locations->isOpenLocation("starry"));

    const auto cheap = locations->getReasonIsOpen("cheap");
    EXPECT_FALSE(cheap.isOpen);
    // 100 needed less 99 owned leaves 1 missing.
    EXPECT_EQ(cheap.monetMissing, 1);
    EXPECT_EQ(cheap.starMissing, 0);
    const auto starry = locations->getReasonIsOpen("starry");
    // The 99 coins exceed the 10 asked for, and the surplus reads as 0 missing, not as a negative
    // number.
    EXPECT_EQ(starry.monetMissing, 0);
    EXPECT_EQ(starry.starMissing, 1);
}

TEST_F(LocationAccess, LocationWithoutDemandReadsOpenButIsNeverStoredOpen) {
    auto locations = makeLocations();
    const auto reason = locations->getReasonIsOpen("free");
    // The reason only compares demands, and with none there is nothing missing. Whether the
    // location is open is a separate, stored flag, which stays false below.
    EXPECT_TRUE(reason.isOpen);
    EXPECT_EQ(reason.monetMissing, 0);
    EXPECT_FALSE(locations->canOpenLocation("free"));
    EXPECT_FALSE(locations->tryOpenLocation("free"));
    EXPECT_FALSE(locations->isOpenLocation("free"));
    EXPECT_EQ(user->getMonet(), 100);
}

TEST_F(LocationAccess, OpeningCutShortNeitherPaysNorOpens) {
    auto locations = makeLocations();
    auto failing = std::make_shared<FailingStore>(memory);
    // Installed after the locations are built, so that only writes made from here on count towards
    // the failure. It wraps the same memory store that the fixture holds.
    engine::Settings::install(failing);
    auto listener = std::make_shared<RecordingUserListener>();
    user->addListener(listener);
    // The number depends on the order of writes inside tryOpenLocation, coins first and flag
    // second. If a write is added or moved there, it has to follow.
    failing->failWriteNumber(2);  // the open flag, after the coins were taken
    EXPECT_THROW(locations->tryOpenLocation("cheap"), std::runtime_error);
    // The first write had gone through, so reading 100 again means that the payment was taken
    // back.
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_FALSE(locations->isOpenLocation("cheap"));
    // Listeners must not hear of a payment that was undone.
    EXPECT_TRUE(listener->changes.empty());
}

TEST_F(LocationAccess, EnergyCostFollowsTheLocationsOwnStars) {
    // Each location maps a number of stars to a cost factor, which is then multiplied by the
    // "energy" balance value.
    ServiceLocationEnergyImpl energy(EnergyForPassLocation(
        {{"start", {{0, 9.0f}, {2, 2.5f}}}, {"second", {{0, 3.0f}}}, {"big", {{0, 50.0f}}}}));
    // "energy" is 2: 2.5 × 2 = 5 at start's two stars; second has no entry at one star.
    EXPECT_EQ(energy.getEnergyForLocation("start"), 5);
    // The star count has to match an entry exactly. "second" holds one star and lists only zero,
    // and the lookup does not fall back to the lower entry: the cost is 0, so playing is allowed
    // and energy stays at 90.
    EXPECT_EQ(energy.getEnergyForLocation("second"), 0);
    EXPECT_TRUE(energy.tryPlayOnLocation("second"));
    EXPECT_EQ(user->getEnergy(), 90);
    EXPECT_TRUE(energy.tryPlayOnLocation("start"));
    EXPECT_EQ(user->getEnergy(), 85);
    // 50 × 2 gives 100, more than the 85 left.
    EXPECT_FALSE(energy.canPlayOnLocation("big"));  // 100 needed
    EXPECT_FALSE(energy.tryPlayOnLocation("big"));
    EXPECT_EQ(user->getEnergy(), 85);
}

TEST(Balance, DerivedValuesTruncateTowardZero) {
    auto table = balanceTable();
    table["energy"] = 1.5f;
    BalanceServiceImpl balance(table);
    struct Case {
        int got;
        int expected;
    };
    // The negative case tells truncation from rounding down: -2.7 becomes -2, where a floor would
    // give -3. An unknown tool is priced at 0.
    const Case cases[] = {
        {balance.getNeedEnergyForLocation(2.5f), 3},          // 3.75
        {balance.getNeedEnergyForLocation(-1.8f), -2},        // -2.7
        {balance.getAwardMonetForPassedLocation(1.25f), 12},  // 12.5
        {balance.getDemandMonetForOpenLocation(99.99f), 99},
        {balance.getPriceSoldItem(2.5f, TypeTool::POINTER), 25},
        {balance.getPriceSoldItem(2.5f, TypeTool::TIMER), 7},
        {balance.getPriceSoldItem(2.5f, TypeTool::ENERGETIC), 50},
        {balance.getPriceSoldItem(2.5f, TypeTool::UNKNOWN), 0},
        {balance.getVarIncreaseEnergy(), 15},
    };
    for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << "case " << i;
    table["energy"] = 2.0f;
    // With the factor at 2.0, the same 2.5 gives exactly 5, so nothing is cut off.
    EXPECT_EQ(BalanceServiceImpl(table).getNeedEnergyForLocation(2.5f), 5);
    // These two come back as floats and keep their fraction: 2.5 stays 2.5.
    EXPECT_FLOAT_EQ(balance.getVarPriceCrystall(), 2.5f);
    EXPECT_FLOAT_EQ(balance.getVarCrystallForMinimumBuy(), 7.0f);
}

// A factor from a location or product file times a balance value can leave
// the int range even when each is inside it: the result stops at the limit.
TEST(Balance, ProductsBeyondTheIntRangeStopAtTheLimit) {
    auto table = balanceTable();
    table["energy"] = 1.0e9f;
    BalanceServiceImpl balance(table);
    // 1.0e9 × 1.0e3 is 1.0e12, far above 2147483647. Converting such a float to int is undefined
    // in C++, so the limit has to be applied before the conversion.
    EXPECT_EQ(balance.getNeedEnergyForLocation(1.0e3f), std::numeric_limits<int>::max());
    EXPECT_EQ(balance.getNeedEnergyForLocation(-1.0e3f), std::numeric_limits<int>::min());
    EXPECT_EQ(balance.getDemandMonetForOpenLocation(3.0e9f), std::numeric_limits<int>::max());
    EXPECT_EQ(balance.getPriceSoldItem(1.0e30f, TypeTool::POINTER), std::numeric_limits<int>::max());
}

TEST(Balance, MissingVariableIsAnError) {
    auto table = balanceTable();
    // Two getters rest on this one variable. Building the service without it succeeds; the
    // exception comes only when a value is asked for.
    table.erase("monet_ads_for_view");
    BalanceServiceImpl balance(table);
    EXPECT_THROW(balance.getVarMonetAdsForView(), std::out_of_range);
    EXPECT_THROW(balance.getAwardMonetForPassedLocation(1.0f), std::out_of_range);
}

TEST(Currency, UnknownNamesAndTypesGiveTheCoinFallback) {
    ServiceCurrency onlyCoins({std::make_shared<DataCurrency>("monet_cur_type", "ui/coin.png")});
    // An unknown name gives a usable object, not null. Its empty sprite path tells it apart from
    // the registered coin entry, which has "ui/coin.png".
    auto crystal = onlyCoins.getDataCurrency("crystall_cur_type");
    EXPECT_EQ(crystal->getTypeName(), "monet_cur_type");
    EXPECT_EQ(crystal->getSpritePath(), "");
    EXPECT_EQ(onlyCoins.getDataCurrency(TypeCurrency::CRYSTALL)->getTypeCurrency(), TypeCurrency::MONET);
    EXPECT_EQ(onlyCoins.getDataCurrency(TypeCurrency::MONET)->getSpritePath(), "ui/coin.png");
    EXPECT_EQ(onlyCoins.getDataCurrency("monet_cur_type")->getSpritePath(), "ui/coin.png");
}
