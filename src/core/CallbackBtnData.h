#pragma once

#include <string>

#include "core/ItemForBtn.h"

// One button of a window, addressed by its node path from the window root.
struct CallbackBtnData {
    CallbackBtnData() = default;
    CallbackBtnData(std::string nodePath, ItemForBtn btn) : path(std::move(nodePath)), item(std::move(btn)) {}

    std::string path;
    ItemForBtn item;
};
