/*
 * Reports how many of each tool the player owns, describes tools, and uses them up one at a time.
 * Counts come from the user service, descriptions from a table held here, and the effect is left
 * to the applier.
 */
#include "services/ServiceToolsImpl.h"

#include "core/ServiceLocator.h"
#include "services/IUserService.h"
#include "services/StoredChange.h"
#include "engine/core/Log.h"

bool ServiceToolsImpl::canUseTool(TypeTool tool) const { return getCountTool(tool) > 0; }

bool ServiceToolsImpl::tryUseTool(TypeTool tool) const {
    if (!canUseTool(tool)) return false;
    // The tool and what it gives (an energy tool's energy) are one change:
    // a crash between them would take the tool and give nothing.
    StoredChange change;
    ServiceLocator::Instance()->getUserService()->addCountTooolByType(tool, -1);
    applyEffectTool(tool);
    if (!change.commit()) {
        ENGINE_LOG_ERROR("using a tool was not stored; the tool is kept and nothing is given");
        return false;
    }
    return true;
}

// Null for a tool missing from the table, so callers must check.
std::shared_ptr<ProductDescription> ServiceToolsImpl::getProductDescription(TypeTool tool) const {
    auto it = descriptions_.find(tool);
    return it == descriptions_.end() ? nullptr : it->second;
}

std::vector<DescribeProduct> ServiceToolsImpl::getAllToolsByCategory(Category category) const {
    std::vector<DescribeProduct> result;
    for (const auto& [type, description] : descriptions_) {
        if (description->getCategory() != category) continue;
        // Tools the player has none of are listed too, with a count of 0.
        result.push_back({getCountTool(type), description});
    }
    return result;
}

int ServiceToolsImpl::getCountTool(TypeTool tool) const {
    return ServiceLocator::Instance()->getUserService()->getCountTooolByType(tool);
}

// Called inside tryUseTool's open change, so values the effect stores are kept or dropped together
// with the spent tool.
void ServiceToolsImpl::applyEffectTool(TypeTool tool) const {
    if (applier_) applier_->apply(tool);
}
