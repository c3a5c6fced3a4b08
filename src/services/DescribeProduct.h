#pragma once

#include <memory>

#include "services/ProductDescription.h"

// One inventory row: how many the player owns of a tool.
struct DescribeProduct {
    int count = 0;
    std::shared_ptr<ProductDescription> description;
};
