#pragma once

#include <memory>
#include <string>

#include "core/DataModalWindow.h"
#include "core/ICbOnOpenWindow.h"

// A window request waiting for its turn.
struct ObjectInQueue {
    std::shared_ptr<DataModalWindow> data;
    std::string id;
    std::shared_ptr<ICbOnOpenWindow> callback;
};
