/*
 * Ties tool counts, descriptions and effects together behind one interface. The descriptions and
 * the applier are set at construction, while counts are asked from the user service each time, so
 * no copy here can go stale.
 */
#pragma once

#include <map>
#include <memory>

#include "services/IApplierEffectTool.h"
#include "services/IServiceTools.h"

class ServiceToolsImpl final : public IServiceTools {
public:
    ServiceToolsImpl(std::map<TypeTool, std::shared_ptr<ProductDescription>> descriptions,
                     std::shared_ptr<IApplierEffectTool> applier)
        : descriptions_(std::move(descriptions)), applier_(std::move(applier)) {}

    bool canUseTool(TypeTool tool) const override;
    bool tryUseTool(TypeTool tool) const override;
    std::shared_ptr<ProductDescription> getProductDescription(TypeTool tool) const override;
    std::vector<DescribeProduct> getAllToolsByCategory(Category category) const override;
    int getCountTool(TypeTool tool) const override;

    /* Neither takes a tool nor opens a change; tryUseTool does both around it. */
    void applyEffectTool(TypeTool tool) const;

private:
    /* Values must not be null: getAllToolsByCategory dereferences them unchecked. */
    std::map<TypeTool, std::shared_ptr<ProductDescription>> descriptions_;
    std::shared_ptr<IApplierEffectTool> applier_;
};
