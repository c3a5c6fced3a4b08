/*
 * Computes half the difference between the width a fixed-height screen shows and the design width.
 */
#include "core/DesignSettings.h"

#include <cmath>

float DesignSettings::getSceneOffsetX() {
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    return sceneOffsetXFor(frame.width, frame.height);
}

float DesignSettings::sceneOffsetXFor(float frameWidth, float frameHeight) {
    // Avoids dividing by zero.
    if (frameHeight <= 0.f) return 0.f;
    const int width = static_cast<int>(getWidth());
    const int height = static_cast<int>(getHeight());
    // Negative on narrow frames: 1024x768 gives (1024 - 1480) / 2 = -228, 2048x1024 gives 28.
    return (static_cast<float>(height) * frameWidth / frameHeight - static_cast<float>(width)) * 0.5f;
}

float DesignSettings::getOffsetX() { return std::fabs(getSceneOffsetX()); }
