#pragma once

#include <string>

// What the game needs from the device around it: the network and the
// system's URL opener.
class IServiceEnvironment {
public:
    virtual ~IServiceEnvironment() = default;
    virtual bool checkInternetConnection() const = 0;
    // False, doing nothing, when offline; otherwise whether the opener started.
    virtual bool tryOpenUrl(const std::string& url) const = 0;
};
