#pragma once

#include "engine/director/ApplicationDelegate.h"

// A small scene of engine primitives the host shows while no game delegate
// is wired in: colour layers, a moving and spinning sprite, a label, lines,
// a clipped scroll view, and a fade between two variants of the scene every
// few seconds. It is a renderer check, not the game.
class RendererDemo : public engine::ApplicationDelegate {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
