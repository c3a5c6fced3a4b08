#pragma once

#include "engine/director/Director.h"

// Lays the running scene out again when the window changes size: every layer
// of the running scene (both scenes of a fade) that follows the screen
// (IFollowsScreen) places itself for the new shape, then the open windows
// are fitted to it. The application registers one with the director at
// launch and owns it.
class ScreenFollower final : public engine::IFrameSizeListener {
public:
    void onFrameSizeChanged() override;
};
