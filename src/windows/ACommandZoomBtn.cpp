#include "windows/ACommandZoomBtn.h"

#include "engine/actions/Action.h"
#include "engine/scene/Node.h"

namespace {
// Marks the shrink so that the release stops it and nothing else.
constexpr int kPressActionTag = 0x200a;
}  // namespace

void ACommandZoomBtn::onPressBegan(engine::Node* button) { shrink(button); }

void ACommandZoomBtn::shrink(engine::Node* button) {
    if (!button) return;
    auto shrink = engine::ScaleTo::create(kPressDuration, kPressedScale);
    shrink->setTag(kPressActionTag);
    button->runAction(shrink);
}

void ACommandZoomBtn::restoreSize(engine::Node* button) {
    if (!button) return;
    // A press shorter than the shrink leaves the action running: stop it, or
    // it would shrink the button again after the release.
    button->stopActionByTag(kPressActionTag);
    button->setScale(1.0f);
}

void ACommandZoomBtn::onPressEnded(engine::Node* button) { restoreSize(button); }

// Not through onPressEnded(node): a subclass's release step must not run for
// a touch that was taken away or released outside the button.
void ACommandZoomBtn::onPressCancelled(engine::Node* button) { restoreSize(button); }
