#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/GameFacts.h"
#include "windows/DataInitModal.h"
#include "core/DataModals.h"

class ServiceModalWindowsImpl;
class ServiceDefaultModalDataImpl;

// Reads the window list and the window data sets and builds the two window
// services from them. A missing file, element or attribute stops the load
// with an error naming the file, the element and the attribute.
class ModalLoaders {
public:
    static constexpr const char* kWindowListFile = facts::file::kWindowList;
    static constexpr const char* kDataSetsFile = facts::file::kWindowDataSets;

    static InitDataServiceModals readWindowList(const std::string& file);
    static std::map<std::string, DataModals> readDataSets(const std::string& file);

    static std::shared_ptr<ServiceModalWindowsImpl> loadModalsService(const std::string& file = kWindowListFile);
    static std::shared_ptr<ServiceDefaultModalDataImpl> loadModalDataService(const std::string& file = kDataSetsFile);
};
