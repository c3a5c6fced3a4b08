#pragma once

#include <string>

// The platform services of a browser page: the player's settings in SQLite
// on the page's lasting storage, SDL_mixer audio through the page's audio
// context, the purchase and advert sandboxes, links opened in a new tab and
// the bundled faces for text.
class WebPlatform {
public:
    struct Options {
        std::string lang;     // empty: the browser's language
        bool offline = false;
    };
    // Where the page mounts its lasting storage and where the pack and the
    // faces are preloaded (web/page/page.js and web/CMakeLists.txt agree).
    static constexpr const char* kDataFolder = "/data";
    static constexpr const char* kPackFolder = "/res";
    static constexpr const char* kFontFolder = "/fonts";

    static void install(const Options& options);
    // What the player must be told in the window (empty when all is well).
    static const std::string& notice();
    // Copies the settings to lasting storage now (the tab is being hidden
    // or closed); the copy finishes in the background.
    static void persist();
    static void shutdown();
};
