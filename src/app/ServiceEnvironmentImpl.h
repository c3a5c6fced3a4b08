/*
 * Checks for internet access and opens links, refusing when offline.
 */
#pragma once

#include "core/IServiceEnvironment.h"

class ServiceEnvironmentImpl final : public IServiceEnvironment {
public:
    bool checkInternetConnection() const override;
    bool tryOpenUrl(const std::string& url) const override;
};
