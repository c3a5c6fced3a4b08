/*
 * Maps a tool's name to its enum value by plain comparison, so an empty string gives UNKNOWN.
 */
#include "services/TypeToolHelper.h"

TypeTool TypeToolHelper::getTypeToolFromString(const std::string& text) {
    if (text == "POINTER") return TypeTool::POINTER;
    if (text == "TIMER") return TypeTool::TIMER;
    if (text == "ENERGETIC") return TypeTool::ENERGETIC;
    return TypeTool::UNKNOWN;
}
