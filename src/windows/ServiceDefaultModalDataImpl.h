/*
 * Holds the window data sets by id and returns one by value, for callers to extend before opening
 * a window.
 */
#pragma once

#include <map>
#include <string>

#include "core/IServiceDefaultModalData.h"

class ServiceDefaultModalDataImpl final : public IServiceDefaultModalData {
public:
    explicit ServiceDefaultModalDataImpl(std::map<std::string, DataModals> dataSets);
    DataModals getDataModalsById(const std::string& id) const override;

private:
    std::map<std::string, DataModals> dataSets_;
};
