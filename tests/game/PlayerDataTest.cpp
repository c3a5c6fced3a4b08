// The player's stored data: keys, defaults, bounds and change notification.

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

#include "ServicesTestSupport.h"
#include "audio/AudioServiceImpl.h"
#include "core/Constants.h"
#include "services/HelperTypeCurrency.h"
#include "services/IServiceStartData.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "services/ProgressLocationDB.h"
#include "services/ServiceDemandForOpenSuget.h"
#include "services/ServiceLocations.h"
#include "services/ServiceStartDataImpl.h"
#include "services/TypeToolHelper.h"

using namespace services_test;

namespace {

// Checks stored player data from both ends: values written through the services are read straight
// from the store, and values put in the store are read back through the services. The fixture
// installs an empty memory store and a manual clock before it registers the services, so expected
// amounts start from the defaults. Key texts come from a fixture file with one pattern per line,
// whose placeholders are filled in before use. Some tests replace a dependency beneath the user
// service after setup, which works because the service picks up the replacement on its next call.
// The conversion and start data tests need no fixture.
std::vector<std::string> readLines(const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Replaces the first occurrence only and returns a pattern without the placeholder unchanged. The
// pattern is taken by value, so the caller's list of keys stays as read: "a{tool_id}" with
// "pointer" gives "apointer".
std::string fill(std::string pattern, const std::string& placeholder, const std::string& value) {
    auto at = pattern.find(placeholder);
    if (at != std::string::npos) pattern.replace(at, placeholder.size(), value);
    return pattern;
}

class PlayerData : public ::testing::Test {
protected:
    // The store and clock go in before the services, so nothing created during registration can
    // meet those of an earlier test.
    void SetUp() override {
        store = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        user = ServiceLocator::Instance()->getUserService();
    }
    // The raw store beneath the services, kept so tests can check keys and values without going
    // through the code under test.
    std::shared_ptr<engine::MemorySettingsStore> store;
    EconomyServices economy;
    std::shared_ptr<IUserService> user;
};

}  // namespace

// Each stored key, exactly as players' devices hold it, is the one the game
// writes through its services.
TEST_F(PlayerData, EveryStoredKeyIsWrittenByteForByte) {
    const auto keys = readLines(std::string(LUMIVALE_FIXTURES) + "/services/stored_keys.txt");
    // Keys are taken by position, so the file's order matters, though blank lines do not. This
    // stops the test before indexes 0 to 13 are used; a file that cannot be opened gives 0 lines
    // and fails here too.
    ASSERT_EQ(keys.size(), 14u);
    const std::string monetKey = keys[0], crystalKey = keys[1], energyKey = keys[2], stampKey = keys[3];
    // Stored tool ids are lower case, unlike the upper-case texts that TypeToolHelper converts.
    const std::string toolKey = fill(keys[4], "{tool_id}", "pointer");
    const std::string starKey = fill(keys[5], "{location_id}", "loc_7");
    const std::string pointKey = fill(keys[6], "{location_id}", "loc_7");
    const std::string statusKey = fill(keys[7], "{location_id}", "loc_7");
    const std::string listKey = keys[8];
    const std::string sugetKey = fill(keys[9], "{diary_entry_id}", "s_1");
    const std::string pageCountKey = keys[10];
    const std::string pageKey = fill(keys[11], "{diary_entry_id}", "s_1");
    const std::string wasBuyKey = keys[12], audioKey = keys[13];

    user->addMonet(7);
    // The fallback of -1 differs from each expected amount, so a value written under another key
    // cannot pass. Here the default 100 plus 7 gives 107.
    EXPECT_EQ(store->getIntegerForKey(monetKey, -1), 107);
    user->addCountCurrencyByType(TypeCurrency::CRYSTALL, 2, false);
    EXPECT_EQ(store->getIntegerForKey(crystalKey, -1), 7);
    user->addEnergy(-10);
    EXPECT_EQ(store->getIntegerForKey(energyKey, -1), 80);
    user->enterBackground();
    // An exact stamp can be expected only because the clock is manual.
    EXPECT_EQ(store->getIntegerForKey(stampKey, -1), 1'700'000'000);
    user->addCountTooolByType(TypeTool::POINTER, 1);
    EXPECT_EQ(store->getIntegerForKey(toolKey, -1), 4);
    ProgressLocationDB::getInstance()->setCountStar("loc_7", 2);
    EXPECT_EQ(store->getIntegerForKey(starKey, -1), 2);
    ProgressLocationDB::getInstance()->setCountPointProgressByLocation("loc_7", 9);
    EXPECT_EQ(store->getIntegerForKey(pointKey, -1), 9);
    // Constructing the service with loc_7 marked true is enough to write the status key; no
    // further call is made.
    ServiceLocations locations({}, {{"loc_7", true}});
    EXPECT_TRUE(store->getBoolForKey(statusKey, false));
    // This key, like the page and purchase keys below, is compared as text only, without a write.
    EXPECT_EQ(Constants::getKeyForCurrentPositionInListMenu(), listKey);
    ServiceDemandForOpenSuget demands({DemandItem("s_1", false, "", 0, "", true)});
    demands.setIsOpen("s_1", true);
    EXPECT_TRUE(store->getBoolForKey(sugetKey, false));
    EXPECT_EQ(Constants::getKeyCountCurrentPageInDiary(), pageCountKey);
    EXPECT_EQ(Constants::getPrefixNumberPageInDiary() + "s_1", pageKey);
    EXPECT_EQ(Constants::getKeyWasBuy(), wasBuyKey);
    AudioServiceImpl audio;
    audio.changeStateService();
    // Sound is on by default, so one toggle stores false. The fallback of true makes a missing key
    // fail.
    EXPECT_FALSE(store->getBoolForKey(audioKey, true));
}

TEST_F(PlayerData, FreshInstallReadsTheDefaults) {
    EXPECT_EQ(user->getEnergy(), 90);
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 3);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 2);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::ENERGETIC), 0);
    EXPECT_EQ(ProgressLocationDB::getInstance()->getCountStarByLocation("anything"), 0);
    EXPECT_EQ(ProgressLocationDB::getInstance()->getCountPointProgressByLocation("anything"), 0);
    EXPECT_TRUE(AudioServiceImpl().isEnable());
    // Reading wrote nothing.
    EXPECT_EQ(store->size(), 0u);
}

TEST_F(PlayerData, NothingIsCachedBetweenReads) {
    EXPECT_EQ(user->getMonet(), 100);
    // Writes past the service under a key built by hand from prefix and type text, so a remembered
    // balance of 100 would show up at the next read.
    EXPECT_TRUE(store->setIntegerForKey(Constants::getKeyMonet() + "monet_cur_type", 42));
    EXPECT_EQ(user->getMonet(), 42);
    EXPECT_TRUE(store->setIntegerForKey(Constants::getKeyPointer() + "timer", 11));
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 11);
}

TEST_F(PlayerData, EnergyGainIsClampedButSpendingIsNot) {
    user->addEnergy(-5);
    EXPECT_EQ(user->getEnergy(), 85);
    // 85 plus 10 would be 95; the gain stops at the maximum of 90.
    user->addEnergy(10);
    EXPECT_EQ(user->getEnergy(), 90);
    // A caller that spends without checking may drive amounts below zero.
    user->addEnergy(-93);
    EXPECT_EQ(user->getEnergy(), -3);
    user->addMonet(-130);
    EXPECT_EQ(user->getMonet(), -30);
}

// A star total the user-service table does not list still gives the default
// maximum, so energy keeps regenerating.
TEST_F(PlayerData, MaxEnergyIsTheDefaultForUnlistedStarTotals) {
    // The table lists 0, 1 and 2 stars; seven stars are not listed.
    struct SevenStars final : public IServiceProgressLocation {
        // Both this and the location list below report seven stars, so the total is 7 whichever of
        // them is consulted.
        int getCountStar(const std::string&) const override { return 7; }
        int getRestPointToNextStar(const std::string&) const override { return 0; }
        void onPassedLocation(const std::string&) const override {}
        int getCountSubjectOnLocation(const std::string&) const override { return 0; }
        int getCountPointByLocation(const std::string&) const override { return 0; }
        int getAwardMoneyForPassLocation(const std::string&) const override { return 0; }
        void addListener(const std::shared_ptr<IListenerProgressLocation>&) const override {}
        std::vector<LocationServiceDto> getAllLocationsDtos() const override { return {{"a", 0, 7, 0}}; }
        int getAwardPoint(const std::string&) const override { return 0; }
    };
    // The cast gives the argument the interface's type; without it the service would be passed as
    // a pointer to the local struct.
    ServiceLocator::Instance()->registerService(
        std::static_pointer_cast<IServiceProgressLocation>(std::make_shared<SevenStars>()));
    EXPECT_EQ(user->getCommonStar(), 7);
    EXPECT_EQ(user->getMaxEnergy(), 90);
    user->addEnergy(-20);
    // 90 less 20 is 70, and the gain brings it to 75. With a maximum of 0 for the unlisted total,
    // this gain could not get through.
    user->addEnergy(5);
    EXPECT_EQ(user->getEnergy(), 75);
}

TEST_F(PlayerData, ListenersHearEveryChangeInOrderAndDeadOnesAreDropped) {
    std::vector<std::string> journal;
    auto first = std::make_shared<RecordingUserListener>(&journal, "first");
    auto second = std::make_shared<RecordingUserListener>(&journal, "second");
    auto third = std::make_shared<RecordingUserListener>(&journal, "third");
    user->addListener(first);
    user->addListener(second);
    user->addListener(third);
    // Drops the test's only reference. The user service must not keep the listener alive, so
    // "second" never appears in the journal.
    second.reset();

    user->addMonet(1, true);
    user->addCountCurrencyByType(TypeCurrency::CRYSTALL, 1, false);
    // Called without the flag, which the listeners then receive as false.
    user->addEnergy(-1);
    user->addCountTooolByType(TypeTool::TIMER, 1, true);

    // Four changes reach two living listeners, giving eight entries. Each change is told to all of
    // them, in the order they were added, before the next one.
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "third", "first", "third", "first", "third", "first",
                                                 "third"}));
    const std::vector<std::pair<bool, TypeUserData>> expected{{true, TypeUserData::MONET},
                                                              {false, TypeUserData::CRYSTALL},
                                                              {false, TypeUserData::ENERGY},
                                                              {true, TypeUserData::TOOLS}};
    EXPECT_EQ(first->changes, expected);
    EXPECT_EQ(third->changes, expected);
}

// Matching is case-sensitive, and each conversion has its own result for a text it does not know:
// currencies become MONET, tools UNKNOWN and categories TOOLS.
TEST(TypeConversions, CurrencyAndToolTextsAreExact) {
    EXPECT_EQ(HelperTypeCurrency::getTypeCurrencyFromStr("crystall_cur_type"), TypeCurrency::CRYSTALL);
    EXPECT_EQ(HelperTypeCurrency::getTypeCurrencyFromStr("CRYSTALL_CUR_TYPE"), TypeCurrency::MONET);
    EXPECT_EQ(HelperTypeCurrency::getTypeCurrencyFromStr("gold"), TypeCurrency::MONET);
    EXPECT_EQ(HelperTypeCurrency::getStringFromCurrencyType(TypeCurrency::CRYSTALL), "crystall_cur_type");
    EXPECT_EQ(HelperTypeCurrency::getStringFromCurrencyType(TypeCurrency::MONET), "monet_cur_type");
    EXPECT_EQ(TypeToolHelper::getTypeToolFromString("POINTER"), TypeTool::POINTER);
    EXPECT_EQ(TypeToolHelper::getTypeToolFromString("TIMER"), TypeTool::TIMER);
    EXPECT_EQ(TypeToolHelper::getTypeToolFromString("ENERGETIC"), TypeTool::ENERGETIC);
    EXPECT_EQ(TypeToolHelper::getTypeToolFromString("energetic"), TypeTool::UNKNOWN);
    // Pins the number itself, so a reordered enum that changes it fails here even where the names
    // still match.
    EXPECT_EQ(static_cast<int>(TypeToolHelper::getTypeToolFromString("HAMMER")), 3);
    EXPECT_EQ(CategoryHelper::getCategoryFromString("ENERGY"), Category::ENERGY);
    EXPECT_EQ(CategoryHelper::getCategoryFromString("energy"), Category::TOOLS);
}

TEST(StartData, UnlistedCurrencyThrowsAndEnergyDefaultsAreFixed) {
    ServiceStartDataImpl onlyCoins({{TypeCurrency::MONET, 50}});
    EXPECT_EQ(onlyCoins.getDefaultCountCurrency(TypeCurrency::MONET), 50);
    // A currency missing from the table is an error rather than a zero amount.
    EXPECT_THROW(onlyCoins.getDefaultCountCurrency(TypeCurrency::CRYSTALL), std::out_of_range);
    // The table holds only coins, so neither energy default depends on it.
    EXPECT_EQ(onlyCoins.getDefaultEnergy(), 90);
    EXPECT_EQ(onlyCoins.getDefaultEnergyForPassedFirstLocation(), 40);
}

// A value the store refuses to keep is no change: the balance stays and no
// listener is told of one.
TEST_F(PlayerData, RefusedWritesTellNoListener) {
    // Wraps the fixture's store, so reads still find the earlier values while writes can be
    // refused.
    auto refusing = std::make_shared<FailingStore>(store);
    // The user service was obtained in SetUp, before this store was installed, so it has to look
    // up the current store when it is called.
    engine::Settings::install(refusing);
    auto listener = std::make_shared<RecordingUserListener>();
    user->addListener(listener);
    // Both balances are read before refusal begins, as the reference for what must not move.
    const int monet = user->getCountCurrencyByType(TypeCurrency::MONET);
    const int energy = user->getEnergy();
    refusing->refuseWrites(true);

    user->addMonet(5, false);
    user->addEnergy(-3, false);
    user->addCountCurrencyByType(TypeCurrency::CRYSTALL, 2, false);

    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::MONET), monet);
    EXPECT_EQ(user->getEnergy(), energy);
    EXPECT_TRUE(listener->changes.empty());

    refusing->refuseWrites(false);
    user->addMonet(5, false);
    // Only the new 5 is added. The refused 5 is not kept for later, and the listener hears of a
    // single change.
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::MONET), monet + 5);
    EXPECT_EQ(listener->changes.size(), 1u);
}
