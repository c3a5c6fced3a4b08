#include "windows/ACommandZoomBtn.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace {
// Marks the shrink so that the release stops it and nothing else.
constexpr int kPressActionTag = 0x200a;
}  // namespace

void ACommandZoomBtn::onPressBegan(engine::Node* button) {
    if (!button) return;
    auto shrink = engine::ScaleTo::create(kPressDuration, kPressedScale);
    shrink->setTag(kPressActionTag);
    button->runAction(shrink);
}

void ACommandZoomBtn::onPressEnded(engine::Node* button) {
    if (!button) return;
    // A press shorter than the shrink leaves the action running: stop it, or
    // it would shrink the button again after the release.
    button->stopActionByTag(kPressActionTag);
    button->setScale(1.0f);
}

void ACommandZoomBtn::onPressCancelled(engine::Node* button) { onPressEnded(button); }
