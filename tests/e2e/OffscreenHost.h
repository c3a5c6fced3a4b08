#pragma once

#include <memory>
#include <string>

#include "sdl/SdlHost.h"

// An offscreen SDL window of the given pixel size, for the screenshot tests.
// Null, with the reason in `error`, when it cannot be opened.
inline std::unique_ptr<engine::sdl::SdlHost> openOffscreenHost(int width, int height, std::string& error) {
    engine::sdl::SdlHost::Config config;
    config.width = width;
    config.height = height;
    config.headless = true;
    auto host = std::make_unique<engine::sdl::SdlHost>(config);
    if (!host->open(&error)) return nullptr;
    return host;
}
