#pragma once

// Helpers shared by the widget, text, picture and layout tests.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "support/TestSupport.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"

namespace widget_test {

using test_support::TempDir;

using test_support::LogCapture;

// A running scene at the design size, so widgets receive touches.
inline std::shared_ptr<engine::Scene> runScene() {
    auto* d = engine::Director::getInstance();
    d->setFrameSize({1480.f, 768.f});
    d->setDesignResolutionSize(1480.f, 768.f, engine::ResolutionPolicy::FixedHeight);
    auto scene = engine::Scene::create();
    d->runWithScene(scene);
    d->step(0.f);
    return scene;
}

inline void touch(engine::TouchPhase phase, float x, float y, int id = 0) {
    engine::Director::getInstance()->getEventDispatcher().dispatchTouchAtDesignPoint(phase, id, {x, y});
}
inline void tap(float x, float y, int id = 0) {
    touch(engine::TouchPhase::Began, x, y, id);
    touch(engine::TouchPhase::Ended, x, y, id);
}

}  // namespace widget_test
