#pragma once

#include <memory>
#include <string>

namespace engine {
class ISettingsStore;
}

// Where the desktop game keeps the player's stored settings, and the store
// opened there.
class PlayerDataFolder {
public:
    // "$XDG_DATA_HOME/lumivale", or "~/.local/share/lumivale" when the
    // variable is unset, empty or not an absolute path.
    static std::string defaultFolder();

    struct Opened {
        std::shared_ptr<engine::ISettingsStore> store;  // never null
        bool persistent = false;
        std::string folder;
        // Why the progress is not kept (empty when it is).
        std::string problem;
    };
    // Opens the settings database in `folder` (the default folder when
    // empty). When it cannot be kept there the store holds the values in
    // memory for this run and `problem` says why.
    static Opened open(const std::string& folder);
};
