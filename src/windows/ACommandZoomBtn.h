#pragma once

#include "core/IStrategyBtn.h"

// Press feedback for a button: it shrinks while held and is back at full size
// by the time the command acts on release.
class ACommandZoomBtn : public BaseStrategyBtn {
public:
    static constexpr float kPressedScale = 0.8f;
    static constexpr float kPressDuration = 0.05f;

    using BaseStrategyBtn::onPressBegan;
    using BaseStrategyBtn::onPressCancelled;
    using BaseStrategyBtn::onPressEnded;
    void onPressBegan(engine::Node* button) override;
    void onPressEnded(engine::Node* button) override;
    void onPressCancelled(engine::Node* button) override;

    // The feedback alone, for button commands of another base.
    static void shrink(engine::Node* button);
    static void restoreSize(engine::Node* button);
};
