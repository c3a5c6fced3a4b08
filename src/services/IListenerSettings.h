#pragma once

// Told when the player's settings change what is shown.
class IListenerSettings {
public:
    virtual ~IListenerSettings() = default;
    // The language table is already the new one when this is called.
    virtual void onLanguageChanged() = 0;
};
