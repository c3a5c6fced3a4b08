#pragma once

#include <memory>
#include <string>
#include <vector>

#include "content/ContentError.h"
#include "content/LocationDto.h"
#include "content/MenuItemDto.h"

class IServiceLocations;
class IUserService;
class IServiceProgressLocation;
class IServiceTools;
class IServiceAds;
class IServiceStartData;
class IServiceLocationEnergy;
class IServiceModalWindow;
class IServiceDefaultModalData;
class IHintService;
class IServiceStore;
class IServiceDemandOpenSuget;
class IServiceSuget;
class IServiceCurrency;
class IBalanceService;
class IServiceIAP;

// The game's content and configuration, read once at launch: the locations,
// the menu list, and the services built from the configuration files under
// "data/services/", which it registers in the ServiceLocator.
//
// Every file is read and every service built before the first one is
// registered: a file that cannot be used throws ContentError (logged once)
// and leaves the registry as it was.
class DataGame {
public:
    // Loads everything on first call.
    static DataGame* Instance();

    // The game uses Instance(); a separate instance loads the content again
    // and registers its services anew (benchmarks and tests do this).
    DataGame();
    ~DataGame();
    DataGame(const DataGame&) = delete;
    DataGame& operator=(const DataGame&) = delete;

    // The first location with exactly this id; empty when none has it.
    std::shared_ptr<LocationDto> getLocationDataById(const std::string& id) const;
    // Locations in the order of the location list.
    const std::vector<std::shared_ptr<LocationDto>>& getLocations() const { return locations_; }
    // Menu entries sorted by number.
    const std::vector<std::shared_ptr<MenuItemDto>>& getMenuItems() const { return menuItems_; }

    // Reads one location file (a path from the location list).
    std::shared_ptr<LocationDto> loadLocationByPath(const std::string& path) const;

    // Reads every content and configuration file as a launch does, but goes
    // on past each one that fails and registers nothing: one error per
    // broken file (a loader that reads several files stops at its first
    // broken one). Empty when everything loads. For the content validator.
    static std::vector<ContentError> readEveryFileReportingFailures();

private:
    explicit DataGame(std::vector<ContentError>& failures);
    static const std::vector<void (DataGame::*)()>& steps();
    void load();
    void loadLocations();
    void loadMenuItems();
    void loadDataForLocationService();
    void loadDataForAds();
    void loadDataForServiceProgressLocation();
    void loadTools();
    void loadLocationEnergy();
    void initUserService();
    void loadModalsService();
    void loadModalDataService();
    void loadHintService();
    void loadStore();
    void loadServiceDemandSuget();
    void loadServiceSuget();
    void loadServiceCurrency();
    void loadStartCurrencyData();
    void loadServiceBalance();
    void loadIAPService();
    void registerServices();

    // Set while checking: failures are collected here instead of thrown.
    std::vector<ContentError>* failures_ = nullptr;
    std::vector<std::shared_ptr<LocationDto>> locations_;
    std::vector<std::shared_ptr<MenuItemDto>> menuItems_;

    // Built by the loaders, handed to the registry once all have succeeded.
    struct Built {
        std::shared_ptr<IServiceLocations> locations;
        std::shared_ptr<IServiceAds> ads;
        std::shared_ptr<IServiceProgressLocation> progress;
        std::shared_ptr<IServiceTools> tools;
        std::shared_ptr<IServiceLocationEnergy> locationEnergy;
        std::shared_ptr<IUserService> user;
        std::shared_ptr<IServiceModalWindow> modals;
        std::shared_ptr<IServiceDefaultModalData> modalData;
        std::shared_ptr<IHintService> hints;
        std::shared_ptr<IServiceStore> store;
        std::shared_ptr<IServiceDemandOpenSuget> demandSuget;
        std::shared_ptr<IServiceSuget> suget;
        std::shared_ptr<IServiceCurrency> currency;
        std::shared_ptr<IServiceStartData> startData;
        std::shared_ptr<IBalanceService> balance;
        std::shared_ptr<IServiceIAP> iap;
    };
    std::unique_ptr<Built> built_;
};
