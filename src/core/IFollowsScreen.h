#pragma once

// A scene's layer that lays itself out for the screen's shape: at its build,
// and again when the window changes size while it runs (the application
// asks every running scene's layers that implement this). What the player
// did stays: only positions, sizes and the pan range follow the screen.
class IFollowsScreen {
public:
    virtual ~IFollowsScreen() = default;
    virtual void followScreen() = 0;
};
