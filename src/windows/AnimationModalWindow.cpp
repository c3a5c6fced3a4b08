/*
 * Adds timed closing and a closing animation to a modal layer. open() either runs the opening
 * animation or schedules close() on the running scene; close() plays the closing animation and
 * calls closeLayer() when it ends. Delayed steps hold a weak pointer and the opening number, so
 * they do nothing for a window that is gone or has been opened again.
 */
#include "windows/AnimationModalWindow.h"

#include "engine/actions/Action.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "windows/IAnimationModal.h"

AnimationModalWindow::AnimationModalWindow(std::shared_ptr<IAnimationModal> animation)
    : animation_(std::move(animation)) {}

bool AnimationModalWindow::isClosing() const {
    std::lock_guard<std::mutex> lock(closingMutex_);
    return closing_;
}

void AnimationModalWindow::open() {
    if (isOpen()) return;
    ModalLayer::open();
    ++opening_;
    std::shared_ptr<engine::Action> animation = animation_ ? animation_->getAnimationOpen(getNode()) : nullptr;
    {
        std::lock_guard<std::mutex> lock(closingMutex_);
        // closing_ stays true after a close, so it must be reset here or the next close() would be
        // ignored.
        closing_ = false;
    }
    if (animation) {
        // No timer is set on this path; the window stays until something calls close().
        if (engine::Node* root = getNode()) root->runAction(animation);
        return;
    }
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (!scene) return;
    std::weak_ptr<ModalLayer> weak = weak_from_this();
    const unsigned opening = opening_;
    scene->runAction(engine::Sequence::create({
        engine::DelayTime::create(kAutoCloseDelay),
        engine::CallFunc::create([weak, opening] {
            auto self = std::static_pointer_cast<AnimationModalWindow>(weak.lock());
            // If opening 1 is closed and the window reopens within 3 seconds as opening 2, the
            // first timer sees 1 against 2 and leaves it open.
            if (self && self->opening_ == opening) self->close();
        }),
    }));
}

void AnimationModalWindow::close() {
    if (!isOpen()) return;
    {
        std::lock_guard<std::mutex> lock(closingMutex_);
        if (closing_) return;
        // Tested and set under one lock, so only one caller goes on to start the animation.
        closing_ = true;
    }
    std::shared_ptr<engine::Action> animation = animation_ ? animation_->getAnimationClose(getNode()) : nullptr;
    engine::Node* target = getAnimatedNode();
    // Actions on a node outside the running scene never advance: a window
    // that was never shown (no parent yet) would stay open for good and hold
    // up every queued request.
    if (!animation || !target || !target->isRunning()) {
        closeLayer();
        return;
    }
    std::weak_ptr<ModalLayer> weak = weak_from_this();
    const unsigned opening = opening_;
    target->runAction(engine::Sequence::create({
        animation,
        engine::CallFunc::create([weak, opening] {
            auto self = std::static_pointer_cast<AnimationModalWindow>(weak.lock());
            if (self && self->opening_ == opening) self->closeLayer();
        }),
    }));
}

void AnimationModalWindow::closeImmediately() {
    {
        std::lock_guard<std::mutex> lock(closingMutex_);
        closing_ = true;
    }
    // Removing the layout also stops a close animation already under way.
    closeLayer();
}
