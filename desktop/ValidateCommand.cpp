/*
 * Checks a content pack and reports through the exit code and printed findings. The arguments
 * choose the pack, an extra difficulty check and whether loader logs are shown. The backends and
 * search path are set up before the checks, which all work on one shared report that is printed at
 * the end.
 */
#include "ValidateCommand.h"

#include "ContentPackPath.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "DifficultyCheck.h"
#include "FindabilityCheck.h"
#include "pack/PackValidator.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "headless/HeadlessBackends.h"

namespace {
const char* kUsage = "usage: lumivale validate [--res DIR] [--difficulty] [--verbose]\n";
}

int runValidateCommand(const std::string& executable, int argc, const char* const* argv) {
    std::string res;
    bool verbose = false;
    bool difficulty = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--res") == 0) {
            if (i + 1 >= argc || std::strncmp(argv[i + 1], "--", 2) == 0) {
                std::fprintf(stderr, "lumivale validate: --res needs a value (a content pack folder)\n%s", kUsage);
                return 2;
            }
            // Steps over the value so the loop does not take it for an unknown argument; with
            // --res given twice, the last one wins.
            res = argv[++i];
        } else if (std::strcmp(argv[i], "--difficulty") == 0) {
            difficulty = true;
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            std::fprintf(stderr, "lumivale validate: unknown argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    std::string error;
    res = contentPackFor(res, executable, error);
    if (res.empty()) {
        std::fprintf(stderr, "lumivale validate: %s\n%s", error.c_str(), kUsage);
        return 2;
    }
    std::printf("lumivale validate: checking the pack in %s\n", res.c_str());
    // The findings say what is wrong; the loaders' own log lines repeat it.
    if (!verbose) engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::headless::installBackends();
    engine::FileUtils::getInstance().setSearchPaths({res});

    // The later checks receive this same report, so the closing counts and the exit code are taken
    // after they have run.
    PackValidator::Report report = PackValidator::validate();
    FindabilityCheck::checkPack(report);
    if (difficulty) DifficultyCheck::checkPack(report, stdout);
    engine::Log::setSink(nullptr);
    for (const PackFinding& f : report.findings) std::printf("%s\n", PackValidator::format(f).c_str());
    std::printf("lumivale validate: %s: %zu errors, %zu warnings\n", res.c_str(), report.errors(), report.warnings());
    // Warnings alone still give 0: a report with 0 errors and 3 warnings passes.
    return report.hasErrors() ? 1 : 0;
}
