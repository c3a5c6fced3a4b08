#include "app/ServiceEnvironmentImpl.h"

#include "core/Helper.h"
#include "engine/platform/Device.h"

bool ServiceEnvironmentImpl::checkInternetConnection() const { return Helper::isAvailableInternet(); }

bool ServiceEnvironmentImpl::tryOpenUrl(const std::string& url) const {
    if (!checkInternetConnection()) return false;
    // The engine's opener starts the program without a shell and only for
    // web and store links.
    return engine::Device::openURL(url);
}
