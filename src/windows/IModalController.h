#pragma once

#include <string>

// The controller of one window: told before the window opens and closes, and
// reachable by free-form requests from elsewhere.
class IModalController {
public:
    virtual ~IModalController() = default;
    virtual void beforeOpen() = 0;
    virtual void beforeClose() = 0;
    virtual void sendRequest(const std::string& request) = 0;
};
