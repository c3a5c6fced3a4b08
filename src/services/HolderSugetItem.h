/*
 * Ties a diary entry to a page number.
 */
#pragma once

#include <memory>

class SugetItem;

struct HolderSugetItem {
    int page = 0;
    std::shared_ptr<SugetItem> item;
};
