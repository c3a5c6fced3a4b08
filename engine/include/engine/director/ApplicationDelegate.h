#pragma once

namespace engine {

// What a game provides to a host: the three moments of the application's life.
class ApplicationDelegate {
public:
    virtual ~ApplicationDelegate() = default;
    // Build everything and run the first scene. false aborts the launch.
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace engine
