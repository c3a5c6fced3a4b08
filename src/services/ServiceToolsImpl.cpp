#include "services/ServiceToolsImpl.h"

#include "app/ServiceLocator.h"
#include "services/IUserService.h"

bool ServiceToolsImpl::canUseTool(TypeTool tool) const { return getCountTool(tool) > 0; }

bool ServiceToolsImpl::tryUseTool(TypeTool tool) const {
    if (!canUseTool(tool)) return false;
    ServiceLocator::Instance()->getUserService()->addCountTooolByType(tool, -1);
    applyEffectTool(tool);
    return true;
}

std::shared_ptr<ProductDescription> ServiceToolsImpl::getProductDescription(TypeTool tool) const {
    auto it = descriptions_.find(tool);
    return it == descriptions_.end() ? nullptr : it->second;
}

std::vector<DescribeProduct> ServiceToolsImpl::getAllToolsByCategory(Category category) const {
    std::vector<DescribeProduct> result;
    for (const auto& [type, description] : descriptions_) {
        if (description->getCategory() != category) continue;
        result.push_back({getCountTool(type), description});
    }
    return result;
}

int ServiceToolsImpl::getCountTool(TypeTool tool) const {
    return ServiceLocator::Instance()->getUserService()->getCountTooolByType(tool);
}

void ServiceToolsImpl::applyEffectTool(TypeTool tool) const {
    if (applier_) applier_->apply(tool);
}
