#pragma once

#include <string>

// Wires the buttons, texts, sounds and controllers of every window. The menu
// calls it each time its scene is set up, right after handing the scene to
// the window service; each call builds fresh controllers and commands and
// replaces the earlier wiring of the same node paths. The id is not used
// (the menu passes the empty string).
class IServiceInitializatorModal {
public:
    virtual ~IServiceInitializatorModal() = default;
    virtual void initModalWindowById(const std::string& id) = 0;
};
