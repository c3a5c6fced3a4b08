#pragma once

#include <string>

#include "services/TypeTool.h"

class TypeToolHelper {
public:
    // "POINTER", "TIMER", "ENERGETIC" (exact, case-sensitive); anything else UNKNOWN.
    static TypeTool getTypeToolFromString(const std::string& text);
};
