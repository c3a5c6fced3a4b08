#pragma once

#include "core/GameFacts.h"
#include "engine/director/Director.h"

// The design area every layout is made for, and how it is centred on
// screens of other aspect ratios.
class DesignSettings {
public:
    static float getWidth() { return facts::kDesignWidth; }
    static float getHeight() { return facts::kDesignHeight; }
    static engine::ResolutionPolicy getResolutionPolicy() { return engine::ResolutionPolicy::FixedHeight; }
    // Horizontal shift that centres the design width on the current frame:
    // (768 * frameWidth / frameHeight - 1480) / 2.
    static float getSceneOffsetX();
    // The same for a frame of that many pixels.
    static float sceneOffsetXFor(float frameWidth, float frameHeight);
    static float getOffsetX();
};
