#include "ValidateCommand.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "FindabilityCheck.h"
#include "content/PackValidator.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "headless/HeadlessBackends.h"

namespace {
const char* kUsage = "usage: lumivale validate [--res DIR] [--verbose]\n";
}

int runValidateCommand(int argc, const char* const* argv) {
    std::string res = "res";
    bool verbose = false;
    for (int i = 0; i < argc; ++i) {
        if (std::strcmp(argv[i], "--res") == 0 && i + 1 < argc) {
            res = argv[++i];
        } else if (std::strcmp(argv[i], "--verbose") == 0) {
            verbose = true;
        } else {
            std::fprintf(stderr, "lumivale validate: unknown argument '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
    // The findings say what is wrong; the loaders' own log lines repeat it.
    if (!verbose) engine::Log::setSink([](engine::LogLevel, const std::string&) {});
    engine::headless::installBackends();
    engine::FileUtils::getInstance().setSearchPaths({res});

    PackValidator::Report report = PackValidator::validate();
    FindabilityCheck::checkPack(report);
    engine::Log::setSink(nullptr);
    for (const PackFinding& f : report.findings) std::printf("%s\n", PackValidator::format(f).c_str());
    std::printf("lumivale validate: %s: %zu errors, %zu warnings\n", res.c_str(), report.errors(), report.warnings());
    return report.hasErrors() ? 1 : 0;
}
