#pragma once

#include <string>

#include "windows/IServiceInitializatorModal.h"

// The window catalogue's wiring: the controllers, tab and page commands,
// buy buttons, texts and sounds of the store, inventory, diary, bank,
// location store, bank invitation, note, reward and settings windows.
//
// Every call builds fresh controllers and commands and replaces the earlier
// wiring of the same node paths; the old controllers are then owned by
// nothing and drop out of the player-data listeners, so a menu built again
// leaves one listener and one command per window and button. Windows the
// window list does not have are skipped by the window service.
class ServiceInitializatorModal final : public IServiceInitializatorModal {
public:
    void initModalWindowById(const std::string& id) override;

private:
    static void initInventory();
    static void initStore();
    static void initDiary();
    static void initBank();
    static void initCloseButton(const char* window, const char* sound);
};
