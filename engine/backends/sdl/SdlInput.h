#pragma once

#include <SDL2/SDL.h>

#include <functional>

#include "engine/core/Geometry.h"
#include "engine/input/EventDispatcher.h"

namespace engine::sdl {

// Turns SDL input events into the event dispatcher's touches and keys.
//
// - The left mouse button is one finger (id kMouseTouchId).
// - Touch-screen fingers keep their own ids (kFirstFingerId and up).
// - The mouse wheel over a scroll view or list scrolls it (either wheel,
//   dispatched as a scroll at the pointer). Anywhere else the wheel (and a
//   trackpad's two-finger scroll or pinch, which SDL reports as wheel
//   motion) becomes a two-finger pinch around the pointer:
//   two synthetic fingers begin on either side of it and move apart (wheel
//   up) or together (wheel down); they lift once the wheel has been still
//   for kPinchIdleSeconds, or when a button is pressed. A pan-zoom layer
//   therefore zooms on a desktop exactly as it does on a phone.
// - Escape and Android's back key become KeyCode::Back; F11 also asks the
//   host to toggle fullscreen.
//
// Mouse coordinates arrive in window points; they are scaled to drawable
// pixels (high-DPI screens), which is what the director's frame size is in.
class SdlInput {
public:
    static constexpr int kMouseTouchId = 0;
    static constexpr int kFirstFingerId = 1;
    static constexpr int kMaxFingers = 7;
    static constexpr int kPinchTouchIdA = 100;
    static constexpr int kPinchTouchIdB = 101;
    static constexpr float kPinchStartHalfSpan = 120.f;  // frame pixels
    static constexpr float kPinchStepFactor = 1.1f;      // per wheel notch
    static constexpr double kPinchIdleSeconds = 0.25;

    explicit SdlInput(EventDispatcher& dispatcher) : dispatcher_(dispatcher) {}

    // Window size in points and drawable size in pixels.
    void setWindowMetrics(int windowW, int windowH, int drawableW, int drawableH);

    // Handles input events; returns false for events it does not use.
    // `now` is in seconds on any monotonic clock.
    bool handle(const SDL_Event& e, double now);
    // Lifts a wheel pinch whose wheel has been still long enough.
    void update(double now);
    // Ends every touch in progress (focus lost, going to the background).
    void cancelAll();

    bool isPinching() const { return pinch_.active; }
    std::function<void()> onToggleFullscreen;

    static KeyCode mapKey(SDL_Keycode key);

private:
    Vec2 toFrame(float windowX, float windowY) const;
    void wheel(float steps, const Vec2& at, double now);
    void endPinch();
    int fingerSlot(SDL_FingerID id, bool create);

    EventDispatcher& dispatcher_;
    float scaleX_ = 1.f, scaleY_ = 1.f;
    int drawableW_ = 1, drawableH_ = 1;
    bool mouseDown_ = false;
    struct Finger {
        bool active = false;
        SDL_FingerID id = 0;
    } fingers_[kMaxFingers];
    struct Pinch {
        bool active = false;
        Vec2 centre;
        float halfSpan = kPinchStartHalfSpan;
        double last = 0.0;
    } pinch_;
};

}  // namespace engine::sdl
