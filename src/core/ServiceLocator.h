/*
 * Holds the game's services, one shared pointer per interface, behind a single process-wide
 * object. Startup code fills the slots through the registerService overloads, and the rest of the
 * game reaches a service through Instance() and the matching getter. The slots are the only shared
 * state, and a getter does not create what it returns, so a service has to be registered before
 * the first code that uses its pointer. What a caller receives is a shared owner, which stays
 * valid after the slot is replaced or released.
 */
#pragma once

#include <memory>

// Forward declarations are enough here because a shared_ptr can be held, copied and released while
// its type is incomplete. Code that calls a service, or registers a derived class, includes the
// real header itself.
class IServiceLocations;
class IUserService;
class IServiceProgressLocation;
class IServiceTools;
class IServiceAds;
class IServiceStartData;
class IServiceLocationEnergy;
class IServiceModalWindow;
class IServiceDefaultModalData;
class IServiceEnvironment;
class IServiceConstantData;
class IUtilsService;
class IHintService;
class IServiceStore;
class IServiceInitializatorModal;
class IServiceDemandOpenSuget;
class IServiceSuget;
class IServiceCurrency;
class IAudioService;
class IBalanceService;
class IServiceIAP;

// The registry of every game service: one slot per interface. Getters hand
// out a copy of the slot's pointer (empty when nothing is registered);
// registering replaces what the slot held. The constructor, which fills the
// slots that need no content, is the application's wiring
// (app/Wiring.cpp).
class ServiceLocator {
public:
    // The object is built by the first call and destroyed at program exit. The constructor runs
    // inside that first call, so neither it nor a service it creates may call Instance() during
    // construction: re-entering a static's initialisation is undefined.
    static ServiceLocator* Instance();
    // Releasing a slot drops only the registry's own reference; a service that someone else still
    // holds lives on. While iap_ is being released the other slots are still filled, and when
    // locations_ goes they are all empty.
    ~ServiceLocator();
    // A copy would share the services at first, then drift apart as soon as one side registered a
    // replacement.
    ServiceLocator(const ServiceLocator&) = delete;
    ServiceLocator& operator=(const ServiceLocator&) = delete;

    // The const of the getters covers the slot, not the service: the returned pointer gives full
    // access. A caller that keeps the pointer goes on using the old service after a replacement,
    // while one that asks each time gets the current one.
    std::shared_ptr<IServiceLocations> getServiceLocations() const { return locations_; }
    std::shared_ptr<IUserService> getUserService() const { return user_; }
    std::shared_ptr<IServiceProgressLocation> getServiceProgressLocation() const { return progress_; }
    std::shared_ptr<IServiceTools> getServiceTools() const { return tools_; }
    std::shared_ptr<IServiceAds> getServiceAds() const { return ads_; }
    std::shared_ptr<IServiceStartData> getServiceStartData() const { return startData_; }
    std::shared_ptr<IServiceLocationEnergy> getServiceLocationEnergy() const { return locationEnergy_; }
    std::shared_ptr<IServiceModalWindow> getServiceModalsWindow() const { return modals_; }
    std::shared_ptr<IServiceDefaultModalData> getServiceDefaultData() const { return modalData_; }
    std::shared_ptr<IServiceEnvironment> getServiceEnvironment() const { return environment_; }
    // Updater::init uses this result without a check, so the slot must be filled before a count
    // starts.
    std::shared_ptr<IServiceConstantData> getServiceConstData() const { return constData_; }
    // Updater's constructor uses this result at once, so no Updater may be built before the slot
    // is filled.
    std::shared_ptr<IUtilsService> getUtilsService() const { return utils_; }
    std::shared_ptr<IHintService> getHintService() const { return hints_; }
    std::shared_ptr<IServiceStore> getServiceStore() const { return store_; }
    std::shared_ptr<IServiceInitializatorModal> getInitializatorModalService() const { return initializator_; }
    std::shared_ptr<IServiceDemandOpenSuget> getServiceDemandSuget() const { return demandSuget_; }
    std::shared_ptr<IServiceSuget> getServiceSuget() const { return suget_; }
    std::shared_ptr<IServiceCurrency> getServiceCurrency() const { return currency_; }
    std::shared_ptr<IAudioService> getServiceAudio() const { return audio_; }
    std::shared_ptr<IBalanceService> getServiceBalance() const { return balance_; }
    std::shared_ptr<IServiceIAP> getServiceIAP() const { return iap_; }

    // The argument's type picks the slot. A pointer to a concrete class converts to the one
    // interface it implements; a class that implements two of them makes the call ambiguous and
    // needs an explicit cast. A bare nullptr is ambiguous too, while an empty pointer of the right
    // type clears the slot.
    void registerService(std::shared_ptr<IServiceLocations> s) { locations_ = std::move(s); }
    void registerService(std::shared_ptr<IUserService> s) { user_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceProgressLocation> s) { progress_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceTools> s) { tools_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceAds> s) { ads_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceStartData> s) { startData_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceLocationEnergy> s) { locationEnergy_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceModalWindow> s) { modals_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceDefaultModalData> s) { modalData_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceEnvironment> s) { environment_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceConstantData> s) { constData_ = std::move(s); }
    void registerService(std::shared_ptr<IUtilsService> s) { utils_ = std::move(s); }
    void registerService(std::shared_ptr<IHintService> s) { hints_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceStore> s) { store_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceInitializatorModal> s) { initializator_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceDemandOpenSuget> s) { demandSuget_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceSuget> s) { suget_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceCurrency> s) { currency_ = std::move(s); }
    void registerService(std::shared_ptr<IAudioService> s) { audio_ = std::move(s); }
    void registerService(std::shared_ptr<IBalanceService> s) { balance_ = std::move(s); }
    void registerService(std::shared_ptr<IServiceIAP> s) { iap_ = std::move(s); }

private:
    // Private, so that Instance() is the only way to get a registry.
    ServiceLocator();
    // Declared in slot order; the destructor releases them last to first.
    std::shared_ptr<IServiceLocations> locations_;
    // A new service needs a forward declaration, a getter, a registerService overload, a slot here
    // and a reset in the destructor at the mirrored place.
    std::shared_ptr<IUserService> user_;
    std::shared_ptr<IServiceProgressLocation> progress_;
    std::shared_ptr<IServiceTools> tools_;
    std::shared_ptr<IServiceAds> ads_;
    std::shared_ptr<IServiceStartData> startData_;
    std::shared_ptr<IServiceLocationEnergy> locationEnergy_;
    std::shared_ptr<IServiceModalWindow> modals_;
    std::shared_ptr<IServiceDefaultModalData> modalData_;
    std::shared_ptr<IServiceEnvironment> environment_;
    std::shared_ptr<IServiceConstantData> constData_;
    std::shared_ptr<IUtilsService> utils_;
    std::shared_ptr<IHintService> hints_;
    std::shared_ptr<IServiceStore> store_;
    std::shared_ptr<IServiceInitializatorModal> initializator_;
    std::shared_ptr<IServiceDemandOpenSuget> demandSuget_;
    std::shared_ptr<IServiceSuget> suget_;
    std::shared_ptr<IServiceCurrency> currency_;
    std::shared_ptr<IAudioService> audio_;
    std::shared_ptr<IBalanceService> balance_;
    std::shared_ptr<IServiceIAP> iap_;
};
