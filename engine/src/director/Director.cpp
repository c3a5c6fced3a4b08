/*
 * Owns the scheduler, action manager, event dispatcher and running scene, and advances them once
 * per frame in step. A scene change is only noted in next_ and carried out at the end of a step,
 * when the frame's callbacks have run; the first scene is entered at once. The single instance is
 * created on the main thread, while other threads reach it through postToMainThread under a
 * lifetime lock. Frame size, design size and policy together give the scale and viewport, which
 * the coordinate conversions share.
 */
#include "engine/director/Director.h"

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"

#include "engine/actions/ActionManager.h"
#include "engine/input/EventDispatcher.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "engine/scheduler/Scheduler.h"

namespace engine {
namespace {
// Atomic so that the common lookup needs no lock; the pointer is changed only with g_lifetime
// held.
std::atomic<Director*> g_director{nullptr};
// Creation and destruction, against a post from another thread meanwhile.
std::mutex g_lifetime;
// The engine's statics are initialised on the thread that runs main().
const std::thread::id g_mainThread = std::this_thread::get_id();
}  // namespace

Director* Director::getInstance() {
    if (Director* d = g_director.load(std::memory_order_acquire)) return d;
    // A director made on a plug-in's thread would be the main thread's too,
    // and a task posted to it before the host's own could be lost with it.
    if (std::this_thread::get_id() != g_mainThread) {
        ENGINE_LOG_ERROR("Director::getInstance: no director, and this is not the main thread; the host creates "
                         "it on the main thread before any plug-in can call back (use postToMainThread from "
                         "other threads)");
        std::abort();
    }
    std::lock_guard lock(g_lifetime);
    // Release pairs with the acquire load above, so a thread that sees the pointer also sees a
    // fully constructed director. Relaxed loads are enough here, as the mutex already orders them.
    if (!g_director.load(std::memory_order_relaxed)) g_director.store(new Director(), std::memory_order_release);
    return g_director.load(std::memory_order_relaxed);
}

bool Director::hasInstance() { return g_director.load(std::memory_order_acquire) != nullptr; }

bool Director::postToMainThread(std::function<void()> task) {
    // Has to come before the lock: getInstance may take g_lifetime itself to create the director,
    // and std::mutex cannot be locked twice by one thread.
    if (std::this_thread::get_id() == g_mainThread) {
        getInstance()->getScheduler().performFunctionInMainThread(std::move(task));
        return true;
    }
    // Held until the task is handed over, so destroyInstance cannot delete the director between
    // the lookup and the call.
    std::lock_guard lock(g_lifetime);
    Director* d = g_director.load(std::memory_order_acquire);
    if (!d) {
        ENGINE_LOG_ERROR("Director::postToMainThread: no director (not made yet, or gone at exit); the task is "
                         "dropped");
        return false;
    }
    d->getScheduler().performFunctionInMainThread(std::move(task));
    return true;
}

void Director::destroyInstance() {
    Director* d;
    {
        std::lock_guard lock(g_lifetime);
        // The pointer is withdrawn under the lock, but the teardown runs outside it: posts from
        // other threads are refused meanwhile and do not wait.
        d = g_director.exchange(nullptr);
    }
    if (!d) return;
    // Scenes go first, while the scheduler and action manager they unregister
    // from still exist.
    if (d->running_ && d->running_->isRunning()) d->running_->onExit();
    if (d->running_) d->running_->cleanup();
    d->running_.reset();
    d->next_.reset();
    d->events_->removeAllListeners();
    d->actions_->removeAllActions();
    d->scheduler_->unscheduleAll();
    delete d;
}

namespace {
Director::StartingResolution& startingResolution() {
    static Director::StartingResolution resolution;
    return resolution;
}
}  // namespace

void Director::setStartingResolution(const StartingResolution& resolution) { startingResolution() = resolution; }

const Director::StartingResolution& Director::getStartingResolution() { return startingResolution(); }

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actions_(std::make_unique<ActionManager>()),
      events_(std::make_unique<EventDispatcher>()) {
    // Read only here, so setStartingResolution affects a director created after it and not one
    // that exists.
    const StartingResolution& start = startingResolution();
    frameSize_ = start.frame;
    designSize_ = start.design;
    winSize_ = start.design;
    policy_ = start.policy;
    updateScale();
}

Director::~Director() = default;

void Director::stopWithError(const std::string& why) {
    ENGINE_LOG_ERROR("%s; the application stops", why.c_str());
    // The first error is kept, as later ones are often its consequences. An empty reason gets a
    // text so that stopError_ is not left empty.
    if (stopError_.empty()) stopError_ = why.empty() ? "stopped on an error" : why;
}

void Director::runWithScene(std::shared_ptr<Scene> scene) {
    if (running_) {
        replaceScene(std::move(scene));
        return;
    }
    next_ = std::move(scene);
    applyPendingScene();
}

// Null is ignored, and of several requests before the next step the last one wins.
void Director::replaceScene(std::shared_ptr<Scene> scene) {
    if (scene) next_ = std::move(scene);
}

void Director::applyPendingScene() {
    if (!next_) return;
    // next_ is emptied before any scene callback runs, so a replaceScene made from onEnter or
    // onExit is kept for the next step.
    std::shared_ptr<Scene> next = std::move(next_);
    next_.reset();
    ++sceneSerial_;

    auto* endingTransition = dynamic_cast<TransitionFade*>(running_.get());
    if (endingTransition && endingTransition->isFinished() && next == endingTransition->getInScene()) {
        // The incoming scene is already on screen and running: hand it over.
        std::shared_ptr<Scene> old = running_;
        // No onEnter for this scene, since it was entered during the transition. old keeps the
        // transition alive until its own exit and cleanup are done.
        running_ = endingTransition->takeInScene();
        if (old->isRunning()) old->onExit();
        old->cleanup();
        old.reset();
        releaseLeftScene();
        return;
    }

    if (auto* transition = dynamic_cast<TransitionFade*>(next.get())) {
        std::shared_ptr<Scene> outgoing = running_;
        // A transition interrupted by this one ends here.
        if (auto* prev = dynamic_cast<TransitionFade*>(outgoing.get())) {
            if (prev->isRunning()) prev->onExit();
            prev->cleanup();
            // The interrupted transition has been cleaned up, so the new one starts with no
            // outgoing scene.
            outgoing = nullptr;
        }
        running_ = next;
        // The outgoing scene gets no onExit here; it is passed to the transition, which still
        // needs it for the fade.
        transition->start(outgoing);
        running_->onEnter();
        return;
    }

    std::shared_ptr<Scene> old = std::move(running_);
    if (old) {
        if (old->isRunning()) old->onExit();
        old->cleanup();
    }
    running_ = std::move(next);
    running_->onEnter();
    if (old) {
        // Dropped only after the new scene has entered, so pictures both scenes use are held by
        // the new one when the cache is emptied. The reset must precede the release, or the old
        // scene would still hold its own.
        old.reset();
        releaseLeftScene();
    }
}

// The pictures only the left scene used go with it: the texture cache lets
// go of its recently-used set, so what no node of the new scene holds is
// freed (a scene that comes back decodes its pictures again, ahead of time
// when its loading screen prefetches them).
void Director::releaseLeftScene() { TextureCache::getInstance().removeUnusedTextures(); }

void Director::setFrameSize(const Size& pixels) {
    const bool changed = pixels != frameSize_;
    frameSize_ = pixels;
    updateScale();
    // Told after updateScale, so listeners read the new scale, and only when the size really
    // changed.
    if (changed) frameListeners_.forEach([](IFrameSizeListener& l) { l.onFrameSizeChanged(); });
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    designSize_ = Size{width, height};
    policy_ = policy;
    updateScale();
}

void Director::updateScale() {
    // A size of zero, as a minimised window can report, keeps the last scale and avoids dividing
    // by zero.
    if (designSize_.width <= 0.f || designSize_.height <= 0.f || frameSize_.width <= 0.f ||
        frameSize_.height <= 0.f)
        return;
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    // For a 1920x1080 frame and a 960x640 design the scales are 2 and 1.6875. NoBorder takes 2 and
    // cuts off height, ShowAll takes 1.6875 and leaves bars, FixedHeight takes 1.6875 and widens
    // the window size to 1138.
    switch (policy_) {
        case ResolutionPolicy::ExactFit: break;
        case ResolutionPolicy::NoBorder: scaleX_ = scaleY_ = std::max(scaleX_, scaleY_); break;
        case ResolutionPolicy::ShowAll: scaleX_ = scaleY_ = std::min(scaleX_, scaleY_); break;
        case ResolutionPolicy::FixedHeight:
            scaleX_ = scaleY_;
            // Rounded up so that the whole units still cover the frame; the viewport may then
            // overhang it by a fraction of a unit.
            winSize_.width = std::ceil(frameSize_.width / scaleX_);
            break;
        case ResolutionPolicy::FixedWidth:
            scaleY_ = scaleX_;
            winSize_.height = std::ceil(frameSize_.height / scaleY_);
            break;
    }
    const float w = winSize_.width * scaleX_;
    const float h = winSize_.height * scaleY_;
    // Centred, so the origin is negative where the content overhangs: NoBorder in the example is
    // 1280 high and starts at -100.
    viewport_ = Rect{(frameSize_.width - w) * 0.5f, (frameSize_.height - h) * 0.5f, w, h};
}

Size Director::getVisibleSize() const {
    if (policy_ == ResolutionPolicy::NoBorder)
        return Size{frameSize_.width / scaleX_, frameSize_.height / scaleY_};
    return winSize_;
}

Vec2 Director::getVisibleOrigin() const {
    // Only NoBorder hides part of the design area. In the example 540 of 640 units are visible,
    // starting at y = 50.
    if (policy_ == ResolutionPolicy::NoBorder) {
        const Size v = getVisibleSize();
        return Vec2{(winSize_.width - v.width) * 0.5f, (winSize_.height - v.height) * 0.5f};
    }
    return Vec2::ZERO;
}

// Window y runs down and scene y runs up, hence the flip by the frame height. convertToUI is the
// exact inverse, so the two must change together.
Vec2 Director::convertToGL(const Vec2& p) const {
    return Vec2{(p.x - viewport_.origin.x) / scaleX_, (frameSize_.height - p.y - viewport_.origin.y) / scaleY_};
}

Vec2 Director::convertToUI(const Vec2& p) const {
    return Vec2{p.x * scaleX_ + viewport_.origin.x, frameSize_.height - (p.y * scaleY_ + viewport_.origin.y)};
}

Rect Director::getViewportRect() const { return viewport_; }

void Director::step(float dt) {
    // While not animating, a pending scene waits too, and neither the frame count nor the total
    // time moves.
    if (!animating_) return;
    if (dt < 0.f) dt = 0.f;
    scheduler_->update(dt);
    actions_->update(dt);
    // Last, so scheduled functions and actions of this frame finish with the scene they began
    // with.
    applyPendingScene();
    ++frames_;
    totalTime_ += dt;
}

}  // namespace engine
