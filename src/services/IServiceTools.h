/*
 * Interface to the tools: their descriptions, their counts and their use. ControllerUser relies on
 * getProductDescription for the stored key of a count, so a description's id decides where that
 * count is kept.
 */
#pragma once

#include <memory>
#include <vector>

#include "services/Category.h"
#include "services/DescribeProduct.h"
#include "services/ProductDescription.h"

class IServiceTools {
public:
    virtual ~IServiceTools() = default;
    virtual bool canUseTool(TypeTool tool) const = 0;
    virtual bool tryUseTool(TypeTool tool) const = 0;
    // Empty when the tool has no description.
    virtual std::shared_ptr<ProductDescription> getProductDescription(TypeTool tool) const = 0;
    virtual std::vector<DescribeProduct> getAllToolsByCategory(Category category) const = 0;
    virtual int getCountTool(TypeTool tool) const = 0;
};
