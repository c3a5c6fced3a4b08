#include "core/ServiceLocator.h"

ServiceLocator* ServiceLocator::Instance() {
    static ServiceLocator instance;
    return &instance;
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
