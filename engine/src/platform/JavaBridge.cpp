/*
 * Stands in for static Java methods returning a boolean by looking up C++ handlers in a
 * process-wide table. A call finds only what was registered before it; the desktop registration
 * adds a connectivity query answered by Device.
 */
#include "engine/platform/JavaBridge.h"

#include <map>
#include <tuple>

#include "engine/platform/Device.h"

namespace engine {
namespace {

using MethodKey = std::tuple<std::string, std::string, std::string>;

std::map<MethodKey, JavaBridge::BooleanMethod>& booleanMethods() {
    static std::map<MethodKey, JavaBridge::BooleanMethod> methods;
    return methods;
}

}  // namespace

void JavaBridge::registerStaticBooleanMethod(const std::string& className, const std::string& method,
                                             const std::string& signature, BooleanMethod handler) {
    // All three strings must match exactly, so overloads that differ in signature have separate
    // handlers.
    MethodKey key{className, method, signature};
    if (handler) {
        booleanMethods()[std::move(key)] = std::move(handler);
    } else {
        // An empty handler removes the entry; storing it would make a later call throw
        // std::bad_function_call.
        booleanMethods().erase(key);
    }
}

void JavaBridge::unregisterAll() { booleanMethods().clear(); }

bool JavaBridge::callStaticBooleanMethod(const std::string& className, const std::string& method,
                                         const std::string& signature, bool& found) {
    const auto& methods = booleanMethods();
    const auto it = methods.find(MethodKey{className, method, signature});
    // Lets the caller tell a handler that returned false from a method with no handler.
    found = it != methods.end();
    return found ? it->second() : false;
}

void JavaBridge::registerDesktopMethods() {
    registerStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z",
                                [] { return Device::isInternetAvailable(); });
}

}  // namespace engine
