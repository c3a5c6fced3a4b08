/*
 * Picks the content folder in a fixed order: a folder named by the user is final, so a wrong one
 * is an error and never falls back to the pack beside the executable.
 */
#include "ContentPackPath.h"

#include <filesystem>
#include <system_error>

#include "DesktopPlatform.h"

namespace fs = std::filesystem;

std::string contentPackFor(const std::string& resOption, const std::string& executable, std::string& error) {
    std::error_code ec;
    if (!resOption.empty()) {
        if (!fs::is_directory(resOption, ec)) {
            error = "--res '" + resOption + "' is not a folder";
            return {};
        }
        return resOption;
    }
    const std::string pack = DesktopPlatform::builtPackBeside(executable);
    if (pack.empty()) error = "no built content pack next to '" + executable + "'; name one with --res DIR";
    return pack;
}
