#pragma once

#include <string>

// Which content pack a content tool reads: the folder given with --res, or
// else the pack the build put next to the executable, as the game finds it.
// Empty with `error` set when the named folder does not exist or no pack is
// beside the executable.
std::string contentPackFor(const std::string& resOption, const std::string& executable, std::string& error);
