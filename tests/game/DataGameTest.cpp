/*
 * Launches the loader on fixture packs and checks what it leaves behind: locations, a menu and a
 * set of services in the shared ServiceLocator, or a ContentError and none of the content
 * services. Search paths have to be set before DataGame is created, because creating it reads the
 * files through them. Search paths, locator and log sink are shared by the whole process, so the
 * failure tests count on starting without services from an earlier launch.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ContentFixtures.h"
#include "core/ServiceLocator.h"
#include "content/ContentError.h"
#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "services/HintService.h"
#include "monetisation/IServiceAds.h"
#include "monetisation/IServiceIAP.h"
#include "monetisation/ServiceAdsImpl.h"
#include "services/BalanceServiceImpl.h"
#include "services/IServiceCurrency.h"
#include "services/IServiceDemandOpenSuget.h"
#include "services/IServiceLocationEnergy.h"
#include "services/IServiceLocations.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceStartData.h"
#include "services/IServiceSuget.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "services/ProdUserService.h"
#include "services/ServiceStoreImpl.h"
#include "services/ServiceSuget.h"
#include "support/TestSupport.h"

namespace {

// Captures error lines of the engine log for the length of a test.
class ErrorLog {
public:
    // The sink keeps a pointer to this object, which therefore must not be copied or moved while
    // the sink is installed. Lines of other levels are dropped.
    ErrorLog() {
        engine::Log::setSink([this](engine::LogLevel level, const std::string& line) {
            if (level == engine::LogLevel::Error) lines.push_back(line);
        });
    }
    // Removes the sink before lines is destroyed; a later error would otherwise be written into a
    // dead vector.
    ~ErrorLog() { engine::Log::setSink(nullptr); }
    std::vector<std::string> lines;
};

// One service is enough to make this true, so it can prove that none of the listed ones is present
// but not that the set is complete. The modals window and default data services are not asked
// about.
bool anyServiceFromContentRegistered() {
    auto* r = ServiceLocator::Instance();
    return r->getServiceLocations() || r->getUserService() || r->getServiceProgressLocation() ||
           r->getServiceTools() || r->getServiceAds() || r->getServiceStartData() || r->getServiceLocationEnergy() ||
           r->getHintService() || r->getServiceStore() || r->getServiceDemandSuget() || r->getServiceSuget() ||
           r->getServiceCurrency() || r->getServiceBalance() || r->getServiceIAP();
}

TEST(DataGameTest, LoadsTheContentAndRegistersEveryService) {
    content_fixtures::useFullPack();
    DataGame* data = DataGame::Instance();
    EXPECT_EQ(data, DataGame::Instance());

    ASSERT_EQ(data->getLocations().size(), 2u);
    EXPECT_EQ(data->getLocations()[0]->getId(), "garden");
    EXPECT_EQ(data->getLocations()[1]->getId(), "attic");
    // The lookup hands out the same object as the list. An unknown id gives null, which callers
    // must check for.
    EXPECT_EQ(data->getLocationDataById("attic"), data->getLocations()[1]);
    EXPECT_EQ(data->getLocationDataById("Attic"), nullptr);  // ids are case-sensitive
    EXPECT_EQ(data->getLocationDataById("nowhere"), nullptr);
    ASSERT_EQ(data->getMenuItems().size(), 5u);
    EXPECT_EQ(data->getMenuItems().front()->getId(), "garden");

    auto* r = ServiceLocator::Instance();
    EXPECT_NE(r->getServiceLocations(), nullptr);
    EXPECT_NE(r->getUserService(), nullptr);
    EXPECT_NE(r->getServiceProgressLocation(), nullptr);
    EXPECT_NE(r->getServiceTools(), nullptr);
    EXPECT_NE(r->getServiceAds(), nullptr);
    EXPECT_NE(r->getServiceStartData(), nullptr);
    EXPECT_NE(r->getServiceLocationEnergy(), nullptr);
    EXPECT_NE(r->getHintService(), nullptr);
    EXPECT_NE(r->getServiceStore(), nullptr);
    EXPECT_NE(r->getServiceDemandSuget(), nullptr);
    EXPECT_NE(r->getServiceSuget(), nullptr);
    EXPECT_NE(r->getServiceCurrency(), nullptr);
    EXPECT_NE(r->getServiceBalance(), nullptr);
    EXPECT_NE(r->getServiceIAP(), nullptr);
    EXPECT_NE(r->getServiceModalsWindow(), nullptr);
    EXPECT_NE(r->getServiceDefaultData(), nullptr);
    // The built-ins are still there.
    EXPECT_NE(r->getUtilsService(), nullptr);
}

TEST(DataGameTest, ServicesAreBuiltFromTheirFiles) {
    content_fixtures::useFullPack();
    DataGame::Instance();
    auto* r = ServiceLocator::Instance();
    EXPECT_FLOAT_EQ(r->getServiceBalance()->getVarMonetAdsForView(), 15.0f);
    // The casts reach getters of the concrete classes and would give null if another
    // implementation were registered. The numbers 25, 3, 2 and 3 match what the parser tests
    // expect from the same files.
    EXPECT_EQ(std::dynamic_pointer_cast<ServiceAdsImpl>(r->getServiceAds())->getMonetForVideo(), 25);
    EXPECT_EQ(std::dynamic_pointer_cast<ServiceStoreImpl>(r->getServiceStore())->getProducts().size(), 3u);
    EXPECT_EQ(std::dynamic_pointer_cast<ServiceSuget>(r->getServiceSuget())->getItems().size(), 2u);
    EXPECT_EQ(std::dynamic_pointer_cast<ProdUserService>(r->getUserService())->getTable().size(), 3u);
    EXPECT_EQ(r->getServiceStartData()->getDefaultCountCurrency(TypeCurrency::CRYSTALL), 5);
    EXPECT_EQ(r->getServiceTools()->getProductDescription(TypeTool::TIMER)->getId(), "timer");
    EXPECT_EQ(r->getServiceProgressLocation()->getCountSubjectOnLocation("garden"), 5);
    EXPECT_FLOAT_EQ(r->getServiceCurrency()->getDataCurrency(TypeCurrency::CRYSTALL)->getSpritePath() ==
                        "currency/crystal.png",
                    true);
    EXPECT_EQ(r->getServiceIAP()->getAllBuyItemMapped().size(), 2u);
    // Locations marked open in the opening rules are open from the start.
    EXPECT_TRUE(r->getServiceLocations()->isOpenLocation("garden"));
    EXPECT_FALSE(r->getServiceLocations()->isOpenLocation("attic"));
    EXPECT_TRUE(r->getServiceDemandSuget()->isOpen("s1"));
}

TEST(DataGameTest, HintsComeTranslated) {
    content_fixtures::useFullPack();
    DataGame::Instance();
    // Either text is accepted because the pick is random. A result of HINT_ONE or HINT_TWO would
    // mean that the keys had not been translated.
    const std::string hint = ServiceLocator::Instance()->getHintService()->getRandomHint();
    EXPECT_TRUE(hint == "Look closely" || hint == "Zoom in") << hint;
}

// The files are read in a fixed order: the location list, its locations, the
// menu, then one configuration file after another. A pack that holds only the
// first k files of that order stops the launch at file k+1, which pins the
// whole order down.
TEST(DataGameTest, ReadsTheFilesInTheirFixedOrder) {
    // A change of the load order has to be made here too. The two location files follow directly
    // after all_rooms.xml, in the order in which that file lists them.
    const std::vector<std::string> order = {
        "data/all_rooms.xml",
        "data/locations/garden.xml",
        "data/locations/attic.xml",
        "data/menu.xml",
        "data/services/location/service.xml",
        "data/services/ads/service.xml",
        "data/services/location_progress/points_for_star.xml",
        "data/services/location_progress/award.xml",
        "data/services/location_progress/count_subject.xml",
        "data/services/location_progress/award_monet.xml",
        "data/services/tools/service.xml",
        "data/services/tools/energy.xml",
        "data/services/location_energy/service.xml",
        "data/services/user_service/service.xml",
        "data/services/modal/service.xml",
        "data/services/modal_data/service.xml",
        "data/services/hints/service.xml",
        "data/services/store/service.xml",
        "data/services/suget_demand/service.xml",
        "data/services/suget/service.xml",
        "data/services/currency/service.xml",
        "data/services/start/currencies.xml",
        "data/services/balance/service.xml",
        "data/services/iap/service.xml",
    };
    // Starts empty and gains one file per round. As it is the sole search path, the full pack
    // cannot fill the gaps.
    test_support::TempDir pack;
    engine::FileUtils::getInstance().setSearchPaths({pack.path().string()});
    ErrorLog log;
    // The 24 files give 25 rounds: 24 that must stop and a last one that must load. With 2 files
    // present, the list and the garden, the error has to name order[2], the attic.
    for (size_t present = 0; present <= order.size(); ++present) {
        try {
            // Built directly and not through Instance, so that each round reads the pack anew.
            DataGame data;
            EXPECT_EQ(present, order.size()) << "loaded without " << order[present];
        } catch (const ContentError& e) {
            // In the last round there is no order[present] to compare with; the assertion ends the
            // test before that index is used.
            ASSERT_LT(present, order.size()) << e.what();
            EXPECT_EQ(e.file(), order[present]) << "with the first " << present << " files present";
        }
        // A stop at the last file must leave as few services as a stop at the first, so they may
        // not stay registered file by file. In the last round data is already destroyed here, yet
        // the services remain.
        EXPECT_EQ(anyServiceFromContentRegistered(), present == order.size());
        if (present == order.size()) break;
        const std::filesystem::path target = pack.path() / order[present];
        std::filesystem::create_directories(target.parent_path());
        // Adds the very file the load has just stopped at, so the next round gets one step
        // further.
        std::filesystem::copy_file(std::filesystem::path(content_fixtures::fullPack()) / order[present], target);
    }
}

struct FailingLaunch {
    const char* label;
    std::vector<std::string> roots;  // overlay names; the full pack is searched after them
    // False leaves the overlays as the sole roots, so files they do not hold cannot be found.
    bool withFullPack;
    const char* file;
    const char* element;
    // Element and attribute are both empty when the file as a whole is unreadable or malformed.
    const char* attribute;
    const char* messagePart;
};

std::ostream& operator<<(std::ostream& os, const FailingLaunch& c) { return os << c.label; }

class DataGameFailureTest : public ::testing::TestWithParam<FailingLaunch> {};

// A launch on bad content stops with one logged error that says what is
// wrong, and registers nothing.
TEST_P(DataGameFailureTest, StopsWithOneErrorAndRegistersNothing) {
    const FailingLaunch& c = GetParam();
    std::vector<std::string> roots;
    for (const auto& name : c.roots) roots.push_back(content_fixtures::overlay(name));
    if (c.withFullPack) roots.push_back(content_fixtures::fullPack());
    engine::FileUtils::getInstance().setSearchPaths(roots);

    ErrorLog log;
    try {
        DataGame::Instance();
        FAIL() << "launch went on";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), c.file);
        EXPECT_EQ(e.element(), c.element);
        EXPECT_EQ(e.attribute(), c.attribute);
        const std::string message = e.what();
        EXPECT_NE(message.find(c.file), std::string::npos) << message;
        EXPECT_NE(message.find(c.messagePart), std::string::npos) << message;
    }
    // One line from the loader (the file access may add its own refusal line).
    int contentLines = 0;
    // rfind with position 0 can match just at the start, so this counts the lines that begin with
    // the loader's prefix.
    for (const auto& line : log.lines) contentLines += line.rfind("content: ", 0) == 0 ? 1 : 0;
    EXPECT_EQ(contentLines, 1);
    EXPECT_FALSE(anyServiceFromContentRegistered());
}

// A location path that leaves the roots is blamed on the list that contains it, not on its target,
// which appears in the message. The first case searches the overlay iap_without_name alone: the
// location list is not found there, so loading ends long before the pack without a name would
// matter.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataGameFailureTest,
    ::testing::Values(
        FailingLaunch{"missing location list", {"iap_without_name"}, false, "data/all_rooms.xml", "", "",
                      "cannot read"},
        FailingLaunch{"location path leaving the roots", {"escaping_list"}, true, "data/all_rooms.xml", "location",
                      "path", "../full/data/locations/attic.xml"},
        FailingLaunch{"malformed store", {"broken_store"}, true, "data/services/store/service.xml", "", "",
                      "malformed XML at offset"},
        FailingLaunch{"pack without a name", {"iap_without_name"}, true, "data/services/iap/service.xml", "iap",
                      "name", "has no attribute \"name\""},
        FailingLaunch{"balance without the video award", {"no_ads_balance"}, true,
                      "data/services/balance/service.xml", "item", "name", "monet_ads_for_view"}));

}  // namespace
