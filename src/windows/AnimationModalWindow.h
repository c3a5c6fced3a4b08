#pragma once

#include <memory>
#include <mutex>

#include "windows/ModalLayer.h"

class IAnimationModal;

// A reward window: without an opening animation it closes itself after a few
// seconds; its closing runs the close animation first. A close asked for
// while that animation runs is ignored.
class AnimationModalWindow : public ModalLayer {
public:
    static constexpr float kAutoCloseDelay = 3.0f;

    explicit AnimationModalWindow(std::shared_ptr<IAnimationModal> animation);

    void open() override;
    void close() override;
    // Skips the animation: the scene that would run it is going away, and a
    // window left half-closed would keep the game believing a window is open.
    void closeImmediately() override;

    bool isClosing() const;
    const std::shared_ptr<IAnimationModal>& getAnimation() const { return animation_; }

private:
    std::shared_ptr<IAnimationModal> animation_;
    bool closing_ = false;
    mutable std::mutex closingMutex_;
    // Counts openings, so that a delayed step of an earlier opening never
    // acts on a later one.
    unsigned opening_ = 0;
};
