/*
 * Runs a fixed list of loader methods, which read the content files and put the results into
 * locations_, menuItems_ and the pending services in built_. A launch stops at the first
 * ContentError and hands the services to the ServiceLocator only after the whole list has
 * succeeded. The checking constructor runs the same list, collects the errors through failures_
 * and skips registration. The loaders share state, so their order counts: the progress service
 * takes its ids from the menu entries loaded before it.
 */
#include "pack/DataGame.h"

#include <stdexcept>

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "content/ContentError.h"
#include "pack/ContentParsers.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "services/HintService.h"
#include "monetisation/ServiceAdsImpl.h"
#include "monetisation/ServiceIAPImpl.h"
#include "services/ApplierEffectEnergy.h"
#include "services/BalanceServiceImpl.h"
#include "services/ContainerWithMapIdAndStarToInt.h"
#include "services/EnergyForPassLocation.h"
#include "services/ProdUserService.h"
#include "services/ServiceCurrency.h"
#include "services/ServiceDemandForOpenSuget.h"
#include "services/ServiceLocationEnergyImpl.h"
#include "services/ServiceLocations.h"
#include "services/ServiceProgressLocationImpl.h"
#include "services/ServiceStartDataImpl.h"
#include "services/ServiceStoreImpl.h"
#include "services/ServiceSuget.h"
#include "services/ServiceToolsImpl.h"
#include "windows/ModalLoaders.h"
#include "windows/ServiceDefaultModalDataImpl.h"
#include "windows/ServiceModalWindowsImpl.h"

// The content files are named in one place for the loaders and the checks.
using namespace facts::file;

// If the constructor throws, C++ regards the static as not yet initialised, so the next call loads
// everything again. A loader must not call this itself, because entering the initialisation again
// while it is running is undefined.
DataGame* DataGame::Instance() {
    static DataGame instance;
    return &instance;
}

// built_ has to exist before load() runs, since the loaders write through it. failures_ keeps its
// null default, which is how loadLocations() recognises a launch.
DataGame::DataGame() : built_(std::make_unique<Built>()) { load(); }

DataGame::~DataGame() = default;

// The loaders in the order they read their files.
const std::vector<void (DataGame::*)()>& DataGame::steps() {
    // A loader runs only if it is listed here, and the list serves both launch and checking.
    // loadMenuItems must stay ahead of loadDataForServiceProgressLocation, which reads menuItems_;
    // in the other order the progress service would get an empty id list without any error.
    static const std::vector<void (DataGame::*)()> all = {
        &DataGame::loadLocations,         &DataGame::loadMenuItems,
        &DataGame::loadDataForLocationService, &DataGame::loadDataForAds,
        &DataGame::loadDataForServiceProgressLocation, &DataGame::loadTools,
        &DataGame::loadLocationEnergy,    &DataGame::initUserService,
        &DataGame::loadModalsService,     &DataGame::loadModalDataService,
        &DataGame::loadHintService,       &DataGame::loadStore,
        &DataGame::loadServiceDemandSuget, &DataGame::loadServiceSuget,
        &DataGame::loadServiceCurrency,   &DataGame::loadStartCurrencyData,
        &DataGame::loadServiceBalance,    &DataGame::loadIAPService,
    };
    return all;
}

void DataGame::load() {
    try {
        for (auto step : steps()) (this->*step)();
    } catch (const ContentError& e) {
        ENGINE_LOG_ERROR("content: %s", e.what());
        // Rethrowing leaves load() before registerServices() is reached. As this happens inside
        // the constructor, the members, and with them the services built so far, are destroyed.
        throw;
    }
    registerServices();
}

// The try block sits inside the loop, so a failed step does not stop the next. After a broken menu
// file, for example, the progress loader still runs, with no menu ids. Exceptions other than
// ContentError are not collected and end the check.
DataGame::DataGame(std::vector<ContentError>& failures) : failures_(&failures), built_(std::make_unique<Built>()) {
    for (auto step : steps()) {
        try {
            (this->*step)();
        } catch (const ContentError& e) {
            failures.push_back(e);
        }
    }
}

std::vector<ContentError> DataGame::readEveryFileReportingFailures() {
    std::vector<ContentError> failures;
    // The constructor does all the work; the reader and the services it built are dropped on
    // return. It keeps a pointer to the vector, which is therefore declared first and outlives it.
    // Services do run their constructors here, so ServiceAdsImpl still passes its amount to the
    // shared ExecutorAwardAds.
    DataGame reader(failures);
    return failures;
}

// A linear search in list order. Duplicate ids are not refused while loading; a later one can be
// reached through getLocations() but not from here.
std::shared_ptr<LocationDto> DataGame::getLocationDataById(const std::string& id) const {
    for (const auto& location : locations_)
        if (location->getId() == id) return location;
    return nullptr;
}

// Reads the file anew on each call and does not add the result to locations_, so the caller gets a
// record separate from the one loaded at launch.
std::shared_ptr<LocationDto> DataGame::loadLocationByPath(const std::string& path) const {
    return ContentParsers::location(XmlFile::read(path));
}

void DataGame::loadLocations() {
    const std::vector<std::string> paths = ContentParsers::locationPaths(XmlFile::read(kLocationList));
    for (const auto& path : paths) {
        // Location files are named by content, so the name must stay inside
        // the resource roots; say which entry of the list is at fault.
        if (!engine::FileUtils::isSafeResourceName(path))
            throw ContentError(kLocationList, "location", "path",
                               "element <location> has attribute \"path\" \"" + path +
                                   "\", which is not a resource name inside the resource roots");
        // At launch the exception is left to travel up to load(), which logs it and gives up.
        if (!failures_) {
            locations_.push_back(loadLocationByPath(path));
            continue;
        }
        // Checking: each location file on its own, so one broken file
        // hides none of the others.
        try {
            locations_.push_back(loadLocationByPath(path));
        } catch (const ContentError& e) {
            failures_->push_back(e);
        }
    }
}

void DataGame::loadMenuItems() { menuItems_ = ContentParsers::menuItems(XmlFile::read(kMenu)); }

void DataGame::loadDataForLocationService() {
    ContentParsers::LocationRules rules = ContentParsers::locationRules(XmlFile::read(kLocationRules));
    built_->locations = std::make_shared<ServiceLocations>(std::move(rules.demands), std::move(rules.openFlags));
}

void DataGame::loadDataForAds() {
    // The ServiceAdsImpl constructor passes the award on to ExecutorAwardAds at once, so that part
    // takes effect before the service is registered.
    built_->ads = std::make_shared<ServiceAdsImpl>(ContentParsers::adsAward(XmlFile::read(kAds)));
}

// Reads four files one after another and builds the service from all of them. If one throws,
// built_->progress stays null and the files after it are not read.
void DataGame::loadDataForServiceProgressLocation() {
    ContainerWithMapIdAndStarToInt pointsForStar(ContentParsers::starTable(XmlFile::read(kPointsForStar)));
    ContainerWithMapIdAndStarToInt award(ContentParsers::starTable(XmlFile::read(kAward)));
    ContainerWithMapIdAndStarToInt countSubject(ContentParsers::starTable(XmlFile::read(kCountSubject)));
    ContentParsers::StarTableFloat awardMonet = ContentParsers::starTableFloat(XmlFile::read(kAwardMonet));
    std::vector<std::string> menuIds;
    // menuItems_ is already sorted by number, so the ids reach the service in menu order and not
    // in file order.
    for (const auto& item : menuItems_) menuIds.push_back(item->getId());
    built_->progress = std::make_shared<ServiceProgressLocationImpl>(std::move(pointsForStar), std::move(award),
                                                                     std::move(countSubject), std::move(awardMonet),
                                                                     std::move(menuIds));
}

void DataGame::loadTools() {
    auto descriptions = ContentParsers::toolDescriptions(XmlFile::read(kTools));
    auto energy = std::make_shared<ApplierEffectEnergy>(ContentParsers::toolEnergy(XmlFile::read(kToolsEnergy)));
    // Assigned after both files have been read, so a broken energy file does not leave a service
    // that has descriptions only.
    built_->tools = std::make_shared<ServiceToolsImpl>(std::move(descriptions), std::move(energy));
}

void DataGame::loadLocationEnergy() {
    EnergyForPassLocation energy(ContentParsers::starTableFloat(XmlFile::read(kLocationEnergy)));
    built_->locationEnergy = std::make_shared<ServiceLocationEnergyImpl>(std::move(energy));
}

void DataGame::initUserService() {
    built_->user = std::make_shared<ProdUserService>(ContentParsers::levels(XmlFile::read(kUserService)));
}

// The window services: the window list fills the process's window cache as
// it is built, the data sets wait for registration like every other service.
void DataGame::loadModalsService() { built_->modals = ModalLoaders::loadModalsService(); }

void DataGame::loadModalDataService() { built_->modalData = ModalLoaders::loadModalDataService(); }

void DataGame::loadHintService() {
    built_->hints = std::make_shared<HintService>(ContentParsers::hints(XmlFile::read(kHints)));
}

void DataGame::loadStore() {
    built_->store = std::make_shared<ServiceStoreImpl>(ContentParsers::storeProducts(XmlFile::read(kStore)));
}

void DataGame::loadServiceDemandSuget() {
    built_->demandSuget =
        std::make_shared<ServiceDemandForOpenSuget>(ContentParsers::sugetDemands(XmlFile::read(kSugetDemand)));
}

void DataGame::loadServiceSuget() {
    built_->suget = std::make_shared<ServiceSuget>(ContentParsers::sugets(XmlFile::read(kSuget)));
}

void DataGame::loadServiceCurrency() {
    built_->currency = std::make_shared<ServiceCurrency>(ContentParsers::currencies(XmlFile::read(kCurrency)));
}

void DataGame::loadStartCurrencyData() {
    built_->startData =
        std::make_shared<ServiceStartDataImpl>(ContentParsers::startCurrencies(XmlFile::read(kStartCurrencies)));
}

void DataGame::loadServiceBalance() {
    auto balance = std::make_shared<BalanceServiceImpl>(ContentParsers::balance(XmlFile::read(kBalance)));
    // Read once now so that a file without the variable fails here, at
    // launch, rather than at the first rewarded video.
    try {
        (void)balance->getVarMonetAdsForView();
    } catch (const std::out_of_range& e) {
        throw ContentError(kBalance, "item", "name", e.what());
    }
    // The service is stored only after the trial read, so built_->balance stays null when the
    // variable is missing.
    built_->balance = std::move(balance);
}

void DataGame::loadIAPService() {
    built_->iap = std::make_shared<ServiceIAPImpl>(ContentParsers::iaps(XmlFile::read(kIap)));
}

// Called once, at the end of a successful load(). Each move empties its pointer in built_, leaving
// the registry call with the reference.
void DataGame::registerServices() {
    auto* registry = ServiceLocator::Instance();
    registry->registerService(std::move(built_->locations));
    registry->registerService(std::move(built_->ads));
    registry->registerService(std::move(built_->progress));
    registry->registerService(std::move(built_->tools));
    registry->registerService(std::move(built_->locationEnergy));
    registry->registerService(std::move(built_->user));
    registry->registerService(std::move(built_->modals));
    registry->registerService(std::move(built_->modalData));
    registry->registerService(std::move(built_->hints));
    registry->registerService(std::move(built_->store));
    registry->registerService(std::move(built_->demandSuget));
    registry->registerService(std::move(built_->suget));
    registry->registerService(std::move(built_->currency));
    registry->registerService(std::move(built_->startData));
    registry->registerService(std::move(built_->balance));
    registry->registerService(std::move(built_->iap));
    // The holder has served its purpose. The service loaders write through built_, so none of them
    // may run after this point.
    built_.reset();
}
