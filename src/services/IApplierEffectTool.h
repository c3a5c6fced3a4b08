/*
 * Interface for applying a tool's effect, selected by the tool's type.
 */
#pragma once

#include "services/TypeTool.h"

class IApplierEffectTool {
public:
    virtual ~IApplierEffectTool() = default;
    virtual void apply(TypeTool tool) = 0;
};
