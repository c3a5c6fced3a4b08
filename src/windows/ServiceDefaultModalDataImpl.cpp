/*
 * Looks window data up by id in the map given at construction; an unknown id yields
 * default-constructed DataModals.
 */
#include "windows/ServiceDefaultModalDataImpl.h"

ServiceDefaultModalDataImpl::ServiceDefaultModalDataImpl(std::map<std::string, DataModals> dataSets)
    : dataSets_(std::move(dataSets)) {}

DataModals ServiceDefaultModalDataImpl::getDataModalsById(const std::string& id) const {
    auto it = dataSets_.find(id);
    return it == dataSets_.end() ? DataModals{} : it->second;
}
