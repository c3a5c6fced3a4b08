#include "app/ServiceLocator.h"

#include "app/ServiceConstantData.h"
#include "app/ServiceEnvironmentImpl.h"
#include "app/UtilsService.h"
#include "audio/AudioServiceImpl.h"
#include "windows/ServiceInitializatorModal.h"

ServiceLocator* ServiceLocator::Instance() {
    static ServiceLocator instance;
    return &instance;
}

// Every slot starts empty; the stateless services that need no content are
// built here, the rest are registered by the content loader.
ServiceLocator::ServiceLocator() {
    audio_ = std::make_shared<AudioServiceImpl>();
    utils_ = std::make_shared<UtilsService>();
    constData_ = std::make_shared<ServiceConstantData>();
    environment_ = std::make_shared<ServiceEnvironmentImpl>();
    initializator_ = std::make_shared<ServiceInitializatorModal>();
}

// Services are released from the last slot to the first. A shared pointer
// carries its own deleter, so slots whose interface is only forward-declared
// here are released correctly too.
ServiceLocator::~ServiceLocator() {
    iap_.reset();
    balance_.reset();
    audio_.reset();
    currency_.reset();
    suget_.reset();
    demandSuget_.reset();
    initializator_.reset();
    store_.reset();
    hints_.reset();
    utils_.reset();
    constData_.reset();
    environment_.reset();
    modalData_.reset();
    modals_.reset();
    locationEnergy_.reset();
    startData_.reset();
    ads_.reset();
    tools_.reset();
    progress_.reset();
    user_.reset();
    locations_.reset();
}
