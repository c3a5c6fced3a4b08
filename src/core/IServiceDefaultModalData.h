#pragma once

#include <string>

#include "core/DataModals.h"

// The data sets of window content, by data-set id.
class IServiceDefaultModalData {
public:
    virtual ~IServiceDefaultModalData() = default;
    // A copy of the data set; a default one (swallowing, no content) for an
    // unknown id.
    virtual DataModals getDataModalsById(const std::string& id) const = 0;
};
