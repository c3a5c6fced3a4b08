#pragma once

#include <functional>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Geometry.h"
#include "engine/core/ListenerList.h"

namespace engine {

class Scene;
class Scheduler;
class ActionManager;
class EventDispatcher;
class TransitionFade;

// How the design area maps onto the frame.
enum class ResolutionPolicy {
    ExactFit = 0,
    NoBorder = 1,
    ShowAll = 2,
    // The design height fills the frame height; the visible design width
    // follows the frame's aspect ratio.
    FixedHeight = 3,
    FixedWidth = 4,
};

// Told when the frame changes size (a window resized, fullscreen switched),
// after the design scale follows it, so that what is on screen can be laid
// out again for the new shape.
class IFrameSizeListener {
public:
    virtual ~IFrameSizeListener() = default;
    virtual void onFrameSizeChanged() = 0;
};

// Runs the scene, owns the clocks of the frame: the scheduler and the action
// manager, both advanced only by step(dt). Time is injected: the desktop
// host passes real frame times, tests and the headless runner fixed steps.
class Director {
public:
    // Made on first use, which must be on the main thread: the host makes
    // it before it installs anything that may call back from a thread of
    // its own. A first use on another thread stops the process, naming it.
    static Director* getInstance();
    static bool hasInstance();
    // From any thread: hands `task` to the main thread's queue. From another
    // thread while there is no director (before the host made one, or after
    // it went) the task is dropped, logged, and the result is false.
    static bool postToMainThread(std::function<void()> task);
    // Tears the director down (scenes, scheduler, actions); the next
    // getInstance() builds a fresh one. For hosts at exit and for tests.
    static void destroyInstance();

    Scheduler& getScheduler() { return *scheduler_; }
    ActionManager& getActionManager() { return *actions_; }
    EventDispatcher& getEventDispatcher() { return *events_; }

    // --- scenes
    void runWithScene(std::shared_ptr<Scene> scene);
    // The change happens at the end of the current (or next) step.
    void replaceScene(std::shared_ptr<Scene> scene);
    Scene* getRunningScene() const { return running_.get(); }
    std::shared_ptr<Scene> getRunningSceneShared() const { return running_; }
    bool isSceneChangePending() const { return next_ != nullptr; }
    // Counts changes of the running scene; a new scene may reuse the old
    // one's address, this never repeats.
    uint64_t getSceneSerial() const { return sceneSerial_; }

    // --- frame and design resolution
    // Both start at zero: the host sets the frame from its window, and the
    // application its design size (the engine knows no size of its own).
    // A host that builds scenes without the application's launch (a test
    // host, a tool) gives the sizes every new director starts with instead.
    struct StartingResolution {
        Size frame;
        Size design;
        ResolutionPolicy policy = ResolutionPolicy::ShowAll;
    };
    static void setStartingResolution(const StartingResolution& resolution);
    static const StartingResolution& getStartingResolution();
    // A size other than the current one is told to the frame-size
    // listeners once the scale follows it.
    void setFrameSize(const Size& pixels);
    const Size& getFrameSize() const { return frameSize_; }
    // Held weakly, told in registration order.
    void addFrameSizeListener(const std::shared_ptr<IFrameSizeListener>& listener) { frameListeners_.add(listener); }
    void removeFrameSizeListener(const IFrameSizeListener* listener) { frameListeners_.remove(listener); }
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    // The design size after the policy adjusted it (fixed height widens or
    // narrows the width to the frame's aspect).
    const Size& getWinSize() const { return winSize_; }
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    ResolutionPolicy getResolutionPolicy() const { return policy_; }
    // Frame pixel (y down, origin top-left) to design point (y up) and back.
    Vec2 convertToGL(const Vec2& framePoint) const;
    Vec2 convertToUI(const Vec2& designPoint) const;
    // Viewport in frame pixels where the design area is drawn.
    Rect getViewportRect() const;

    // --- frame loop
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Runs the main-thread queue and the scheduler, then the actions, then a
    // pending scene change. Does nothing while the loop is stopped.
    void step(float dt);
    // Frames stepped so far and the director time they added up to.
    uint64_t getTotalFrames() const { return frames_; }
    double getTotalTime() const { return totalTime_; }
    // The application cannot go on (content it needs does not load): the
    // host ends its loop after this frame and exits non-zero with `why`.
    // The first reason is kept.
    void stopWithError(const std::string& why);
    const std::string& getStopError() const { return stopError_; }

private:
    Director();
    ~Director();
    void applyPendingScene();
    void releaseLeftScene();
    void updateScale();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actions_;
    std::unique_ptr<EventDispatcher> events_;
    std::shared_ptr<Scene> running_;
    std::shared_ptr<Scene> next_;

    // Zero until the host gives the frame and the game its design size: the
    // engine has no size of its own.
    Size frameSize_{0.f, 0.f};
    Size designSize_{0.f, 0.f};
    Size winSize_{0.f, 0.f};
    ResolutionPolicy policy_ = ResolutionPolicy::ShowAll;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    Rect viewport_{0.f, 0.f, 0.f, 0.f};
    ListenerList<IFrameSizeListener> frameListeners_;

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    uint64_t frames_ = 0;
    std::string stopError_;
    uint64_t sceneSerial_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
