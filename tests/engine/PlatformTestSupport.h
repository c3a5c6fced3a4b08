/*
 * Reads and writes whole files as raw bytes for the platform tests, and brings the temporary
 * directory and the log capture into the same namespace.
 */
#pragma once

// Helpers shared by the settings, files and device tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TestSupport.h"

namespace platform_test {

using test_support::TempDir;

using test_support::LogCapture;

// A file that cannot be opened yields an empty string, just like an empty file.
inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

}  // namespace platform_test
