#pragma once

#include <functional>
#include <string>

namespace engine {

// The game calls a few static methods of its Java shell. On the desktop there
// is no Java: the host registers a handler for each method it stands in for,
// and a call to anything else reports found = false so the caller can fall
// back. Main thread only.
class JavaBridge {
public:
    using BooleanMethod = std::function<bool()>;

    // Class names are written with dots ("com.helper.MyHelper"); signatures
    // in the JNI form ("()Z"). A second registration replaces the first; an
    // empty handler removes it.
    static void registerStaticBooleanMethod(const std::string& className, const std::string& method,
                                            const std::string& signature, BooleanMethod handler);
    static void unregisterAll();

    // The handler's result with found = true, or false with found = false
    // when no handler matches all three names.
    static bool callStaticBooleanMethod(const std::string& className, const std::string& method,
                                        const std::string& signature, bool& found);

    // The desktop's stand-ins: "com.helper.MyHelper" "isInternetAvailable"
    // "()Z" answers Device::isInternetAvailable().
    static void registerDesktopMethods();
};

}  // namespace engine
