#pragma once

#include <map>

#include "services/IApplierEffectTool.h"

// The energy tool's effect: shows the energy award and raises energy.
class ApplierEffectEnergy final : public IApplierEffectTool {
public:
    explicit ApplierEffectEnergy(std::map<TypeTool, int> energyByTool) : energyByTool_(std::move(energyByTool)) {}
    void apply(TypeTool tool) override;
    const std::map<TypeTool, int>& getTable() const { return energyByTool_; }

private:
    std::map<TypeTool, int> energyByTool_;
};
