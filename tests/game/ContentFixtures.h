#pragma once

#include <string>
#include <vector>

#include "engine/files/FileUtils.h"

// Resource roots of the content tests: a complete small content pack, and
// overlays that each replace one file of it (searched first).
namespace content_fixtures {

inline std::string root(const std::string& name) { return std::string(LUMIVALE_FIXTURES) + "/content/" + name; }
inline std::string fullPack() { return root("full"); }
inline std::string overlay(const std::string& name) { return root("overlays/" + name); }

inline void useFullPack() { engine::FileUtils::getInstance().setSearchPaths({fullPack()}); }
inline void useOverlay(const std::string& name) {
    engine::FileUtils::getInstance().setSearchPaths({overlay(name), fullPack()});
}

}  // namespace content_fixtures
