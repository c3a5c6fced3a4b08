/*
 * Settles which folder holds the player's settings database and opens the store there, noting
 * whether values will outlast the run. A failed open does not stop the caller: the store is handed
 * back regardless, with a reason to show.
 */
#include "PlayerDataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/storage/SqliteSettingsStore.h"

namespace fs = std::filesystem;

namespace {

// An empty HOME counts as unset; the password database is asked next and the working directory is
// the last resort, so the result is never empty.
std::string homeDirectory() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
    return ".";
}

}  // namespace

std::string PlayerDataFolder::defaultFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Relative values are invalid for this variable and are ignored.
    if (xdg && xdg[0] == '/') return (fs::path(xdg) / "lumivale").string();
    return (fs::path(homeDirectory()) / ".local" / "share" / "lumivale").string();
}

PlayerDataFolder::Opened PlayerDataFolder::open(const std::string& folder) {
    Opened opened;
    opened.folder = folder.empty() ? defaultFolder() : folder;
    auto store = std::make_shared<engine::SqliteSettingsStore>(
        engine::SqliteSettingsStore::databasePathIn(opened.folder));
    opened.persistent = store->isPersistent();
    if (!opened.persistent) {
        // The error_code overloads do not throw, so a folder that cannot be examined still ends in
        // a message.
        std::error_code ec;
        const fs::path dir(opened.folder);
        if (fs::exists(dir, ec) && !fs::is_directory(dir, ec))
            opened.problem = "'" + opened.folder + "' is a file, not a folder";
        else
            opened.problem = "the settings database cannot be created or written in '" + opened.folder + "'";
    }
    opened.store = std::move(store);
    return opened;
}
