// Points, stars and the deferred coin and crystal awards of a won game.

#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "support/TestSupport.h"
#include "pack/DataGame.h"
#include "engine/files/FileUtils.h"
#include "services/ControllerApp.h"
#include "services/CommandAdditionMonet.h"
#include "services/CommandAddtionCrystall.h"
#include "services/PendingAwards.h"
#include "services/IListenerProgressLocation.h"
#include "services/IUserService.h"
#include "services/ProgressLocationDB.h"
#include "services/ServiceProgressLocationImpl.h"

using namespace services_test;

namespace {

class Progress : public ::testing::Test {
protected:
    void SetUp() override {
        memory = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        ContainerWithMapIdAndStarToInt pointsForStar(
            {{"loc", {{1, 100}, {2, 150}, {3, 200}, {4, 250}, {5, 300}}}, {"plain", {{1, 50}}}});
        ContainerWithMapIdAndStarToInt award(
            {{"loc", {{0, 40}, {1, 60}, {2, 500}, {3, 250}, {4, 300}, {5, 300}}}, {"plain", {{0, 10}}}});
        ContainerWithMapIdAndStarToInt countSubject({{"loc", {{0, 5}, {1, 6}, {3, 9}}}});
        ServiceProgressLocationImpl::AwardMonetTable awardMonet{
            {"loc", {{0, 1.0f}, {1, 1.5f}, {2, 2.0f}, {3, 2.5f}, {4, 3.0f}, {5, 3.5f}}}};
        progress = std::make_shared<ServiceProgressLocationImpl>(std::move(pointsForStar), std::move(award),
                                                                 std::move(countSubject), std::move(awardMonet));
        ServiceLocator::Instance()->registerService(std::static_pointer_cast<IServiceProgressLocation>(progress));
        ControllerApp::getInstance()->goGame("loc");
    }

    void setStored(const std::string& id, int stars, int points) {
        ProgressLocationDB::getInstance()->setCountStar(id, stars);
        ProgressLocationDB::getInstance()->setCountPointProgressByLocation(id, points);
    }

    // Back in the menu: the queued award commands run and their windows open.
    std::vector<FakeModalWindow::Request> runAwardsInMenu() {
        auto* app = ControllerApp::getInstance();
        app->goMenu();
        app->runDeferredCommand();
        auto queued = economy.modals->requestsOf("putInQueue");
        economy.modals->openAllQueued();
        return queued;
    }

    std::shared_ptr<engine::MemorySettingsStore> memory;
    EconomyServices economy;
    std::shared_ptr<ServiceProgressLocationImpl> progress;
};

class RecordingProgressListener final : public IListenerProgressLocation {
public:
    void onChangeCountStar(const std::string& id, int star) override {
        events.push_back("star " + id + " " + std::to_string(star));
    }
    void onChangeCountPoint(const std::string& id, int point, int previous) override {
        events.push_back("point " + id + " " + std::to_string(point) + " was " + std::to_string(previous));
    }
    std::vector<std::string> events;
};

const FakeModalWindow::Request kMonetWindow{"putInQueue", "ANIMATION_WINDOW", "MONET_AWARD"};
const FakeModalWindow::Request kCrystalWindow{"putInQueue", "ANIMATION_WINDOW_CRYSTALL", "CRYSTALL_AWARD"};

}  // namespace

TEST_F(Progress, NeverPlayedLocationNeedsTheFirstThreshold) {
    EXPECT_EQ(progress->getCountStar("loc"), 0);
    EXPECT_EQ(progress->getCountPointByLocation("loc"), 0);
    EXPECT_EQ(progress->getRestPointToNextStar("loc"), 100);
    EXPECT_EQ(progress->getCountSubjectOnLocation("loc"), 5);
    EXPECT_EQ(progress->getAwardPoint("loc"), 40);
    EXPECT_EQ(progress->getAwardMoneyForPassLocation("loc"), 10);
    // Only exact star keys count: no entry for 2 stars gives 0 objects.
    setStored("loc", 2, 0);
    EXPECT_EQ(progress->getCountSubjectOnLocation("loc"), 0);
    // Unknown ids read as zero everywhere.
    EXPECT_EQ(progress->getRestPointToNextStar("nowhere"), 0);
    EXPECT_EQ(progress->getAwardMoneyForPassLocation("nowhere"), 0);
}

TEST_F(Progress, PassBelowTheRestOnlyAddsPoints) {
    progress->onPassedLocation("loc");
    EXPECT_EQ(progress->getCountStar("loc"), 0);
    EXPECT_EQ(progress->getCountPointByLocation("loc"), 40);
    EXPECT_EQ(progress->getRestPointToNextStar("loc"), 60);
    const auto queued = runAwardsInMenu();
    EXPECT_EQ(queued, (std::vector<FakeModalWindow::Request>{kMonetWindow}));
    EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getMonet(), 110);
}

TEST_F(Progress, AwardEqualToTheRestReachesTheStarWithNothingLeft) {
    setStored("loc", 0, 60);  // rest 40, award 40
    progress->onPassedLocation("loc");
    EXPECT_EQ(progress->getCountStar("loc"), 1);
    EXPECT_EQ(progress->getCountPointByLocation("loc"), 0);
    EXPECT_EQ(progress->getRestPointToNextStar("loc"), 150);

    auto user = ServiceLocator::Instance()->getUserService();
    const auto queued = runAwardsInMenu();
    EXPECT_EQ(queued, (std::vector<FakeModalWindow::Request>{kMonetWindow, kCrystalWindow}));
    EXPECT_EQ(user->getMonet(), 100 + 10);                                  // paid at 0 stars
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5 + 1);  // the first star
}

TEST_F(Progress, SurplusCarriesOverButGivesOneStarOnly) {
    setStored("loc", 2, 0);  // rest 200, award 500: the surplus 300 exceeds the next threshold 250
    progress->onPassedLocation("loc");
    EXPECT_EQ(progress->getCountStar("loc"), 3);
    EXPECT_EQ(progress->getCountPointByLocation("loc"), 300);
    // A negative rest is what the rule gives here; the next pass takes the star.
    EXPECT_EQ(progress->getRestPointToNextStar("loc"), -50);

    auto user = ServiceLocator::Instance()->getUserService();
    runAwardsInMenu();
    // The crystals equal the star just reached; the coins use the count before the pass.
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5 + 3);
    EXPECT_EQ(user->getMonet(), 100 + 20);
}

// What a win earns is stored with the pass as amounts waiting for their
// windows; each window pays its amount as it opens, so the balance moves
// when the player sees why, and nothing is lost when the game ends first.
TEST_F(Progress, AwardsWaitStoredWithThePassAndEachWindowPaysItsAmountAsItOpens) {
    setStored("loc", 0, 60);
    auto user = ServiceLocator::Instance()->getUserService();
    auto listener = std::make_shared<RecordingUserListener>();
    user->addListener(listener);
    progress->onPassedLocation("loc");
    auto* app = ControllerApp::getInstance();
    EXPECT_EQ(user->getMonet(), 100) << "nothing is paid before the window opens";
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 10);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 1);
    EXPECT_TRUE(listener->changes.empty()) << "the counters hear of it when the windows open";
    // Still in the game: nothing queued for it.
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::GAME), 0u);
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::MENU), 2u);
    app->goMenu();
    app->runDeferredCommand();
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::MENU), 0u);
    EXPECT_EQ(economy.modals->requestsOf("putInQueue"), (std::vector<FakeModalWindow::Request>{kMonetWindow, kCrystalWindow}));

    economy.modals->openNextQueued();
    EXPECT_EQ(user->getMonet(), 110);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 1);
    economy.modals->openNextQueued();
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 6);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::CRYSTALL), 0);
    EXPECT_EQ(listener->changes, (std::vector<std::pair<bool, TypeUserData>>{{true, TypeUserData::MONET},
                                                                             {true, TypeUserData::CRYSTALL}}));
    // A later menu shows and pays nothing again.
    app->runDeferredCommand();
    EXPECT_EQ(economy.modals->requestsOf("putInQueue").size(), 2u);
    EXPECT_EQ(user->getMonet(), 110);
}

// A window's payment and its settling are one change: refused, neither
// lands, and the amount still waits for the next menu.
TEST_F(Progress, AnAwardWindowWhosePaymentIsRefusedLeavesItWaiting) {
    progress->onPassedLocation("plain");  // 0 coins: nothing to see
    setStored("loc", 0, 10);
    progress->onPassedLocation("loc");  // 10 coins, no star
    auto failing = std::make_shared<FailingStore>(memory);
    engine::Settings::install(failing);
    failing->refuseCommits(true);
    auto user = ServiceLocator::Instance()->getUserService();
    PendingAwards::windowOpened(TypeCurrency::MONET, 10);
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 10);
    engine::Settings::install(memory);
    PendingAwards::windowOpened(TypeCurrency::MONET, 10);
    PendingAwards::windowOpened(TypeCurrency::MONET, 10);  // an extra window pays no more than waits
    EXPECT_EQ(user->getMonet(), 110);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
}

TEST_F(Progress, FiveStarsIsTheCeiling) {
    setStored("loc", 5, 17);
    EXPECT_EQ(progress->getRestPointToNextStar("loc"), 0);
    progress->onPassedLocation("loc");
    progress->onPassedLocation("loc");
    EXPECT_EQ(progress->getCountStar("loc"), 5);
    EXPECT_EQ(progress->getCountPointByLocation("loc"), 17);
    const auto queued = runAwardsInMenu();
    // Each pass still pays its coins, and nothing else.
    EXPECT_EQ(queued, (std::vector<FakeModalWindow::Request>{kMonetWindow, kMonetWindow}));
    auto user = ServiceLocator::Instance()->getUserService();
    EXPECT_EQ(user->getMonet(), 100 + 35 + 35);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
}

TEST_F(Progress, FourToFiveStillGainsTheFifthStar) {
    setStored("loc", 4, 0);  // rest 300, award 300
    progress->onPassedLocation("loc");
    EXPECT_EQ(progress->getCountStar("loc"), 5);
    runAwardsInMenu();
    EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5 + 5);
}

TEST_F(Progress, LocationWithoutCoinTableStillQueuesAZeroCoinWindow) {
    progress->onPassedLocation("plain");
    const auto queued = runAwardsInMenu();
    EXPECT_EQ(queued, (std::vector<FakeModalWindow::Request>{kMonetWindow}));
    EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getMonet(), 100);
    EXPECT_EQ(progress->getCountPointByLocation("plain"), 10);
}

TEST_F(Progress, ListenersHearTheCommittedValuesAndDeadOnesAreDropped) {
    auto gone = std::make_shared<RecordingProgressListener>();
    auto kept = std::make_shared<RecordingProgressListener>();
    progress->addListener(gone);
    progress->addListener(kept);
    gone.reset();
    setStored("loc", 0, 70);
    kept->events.clear();
    progress->onPassedLocation("loc");  // rest 30, award 40: star 1, 10 points
    EXPECT_EQ(kept->events, (std::vector<std::string>{"star loc 1", "point loc 10 was 70"}));
}

// A pass's star and points are one stored change: a write cut short leaves
// the location as it was, and no listener hears of it.
TEST_F(Progress, PassCutShortLeavesStarsAndPointsUntouched) {
    auto failing = std::make_shared<FailingStore>(memory);
    engine::Settings::install(failing);
    setStored("loc", 0, 60);
    auto listener = std::make_shared<RecordingProgressListener>();
    progress->addListener(listener);
    // Writes: the coins waiting, the star, the points, the crystals
    // waiting. Cut short at the points, after the coins and the star.
    failing->failWriteNumber(3);
    EXPECT_THROW(progress->onPassedLocation("loc"), std::runtime_error);
    EXPECT_EQ(progress->getCountStar("loc"), 0);
    EXPECT_EQ(progress->getCountPointByLocation("loc"), 60);
    EXPECT_TRUE(listener->events.empty());
    EXPECT_EQ(memory->transactionDepth(), 0);
    // The awards go with the pass: none stored, no window queued.
    auto user = ServiceLocator::Instance()->getUserService();
    EXPECT_EQ(user->getMonet(), 100);
    EXPECT_EQ(user->getCountCurrencyByType(TypeCurrency::CRYSTALL), 5);
    EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
    auto* app = ControllerApp::getInstance();
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::MENU), 0u);
}

// A pass whose change the store refuses leaves the location as it was:
// no listener hears of points or a star, and no crystals follow.
TEST_F(Progress, RefusedCommitLeavesTheLocationAndTellsNoListener) {
    struct Case {
        const char* what;
        int points;  // stored before the pass; star 0 needs 100, the award is 40
    };
    const std::vector<Case> cases = {{"points only", 10}, {"a new star", 70}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        engine::Settings::install(memory);
        setStored("loc", 0, c.points);
        auto failing = std::make_shared<FailingStore>(memory);
        engine::Settings::install(failing);
        auto listener = std::make_shared<RecordingProgressListener>();
        progress->addListener(listener);
        auto* app = ControllerApp::getInstance();
        const size_t deferredBefore = app->getCountDeferred(ControllerApp::StatusApp::MENU);
        failing->refuseCommits(true);
        test_support::LogCapture log;

        progress->onPassedLocation("loc");

        EXPECT_EQ(progress->getCountStar("loc"), 0);
        EXPECT_EQ(progress->getCountPointByLocation("loc"), c.points);
        EXPECT_TRUE(listener->events.empty());
        EXPECT_EQ(memory->transactionDepth(), 0);
        // The awards were part of the refused change: no coins, no crystals,
        // no window for either.
        EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::MENU), deferredBefore);
        EXPECT_EQ(ServiceLocator::Instance()->getUserService()->getMonet(), 100);
        EXPECT_EQ(PendingAwards::waiting(TypeCurrency::MONET), 0);
        EXPECT_NE(log.find(engine::LogLevel::Error, {"location 'loc'", "not stored"}), nullptr);
    }
}

// The summary walks the menu entries of the real content loader; the
// player's star total is the sum over it.
TEST(ProgressSummary, EveryMenuEntryYieldsARecordAndTheStarsAddUp) {
    installMemoryStore();
    installManualClock();
    engine::FileUtils::getInstance().setSearchPaths({std::string(LUMIVALE_FIXTURES) + "/content/full"});
    DataGame::Instance();
    auto* locator = ServiceLocator::Instance();
    auto progress = locator->getServiceProgressLocation();
    ASSERT_TRUE(progress);
    ProgressLocationDB::getInstance()->setCountStar("garden", 2);
    ProgressLocationDB::getInstance()->setCountStar("attic", 1);
    ProgressLocationDB::getInstance()->setCountPointProgressByLocation("attic", 30);

    const auto dtos = progress->getAllLocationsDtos();
    const auto& items = DataGame::Instance()->getMenuItems();
    ASSERT_EQ(dtos.size(), items.size());
    for (size_t i = 0; i < dtos.size(); ++i) EXPECT_EQ(dtos[i].id, items[i]->getId());
    for (const auto& dto : dtos) {
        if (dto.id == "attic") {
            EXPECT_EQ(dto.countStar, 1);
            EXPECT_EQ(dto.countPoint, 30);
            EXPECT_EQ(dto.restPointToNextStar, -30);  // no threshold for a second star
        } else if (dto.id != "garden") {
            EXPECT_EQ(dto.countStar, 0) << dto.id;
        }
    }
    EXPECT_EQ(locator->getUserService()->getCommonStar(), 3);
    // Three stars is not in this pack's user-service table; energy still has its maximum.
    EXPECT_EQ(locator->getUserService()->getMaxEnergy(), 90);
}
