/*
 * Translates SDL mouse, wheel, finger and key events into dispatcher calls, with positions in
 * drawable pixels. Mouse, finger and pinch state is kept between events, so that moves and
 * releases without a matching press are dropped. Wheel motion that nothing scrolls drives two
 * synthetic touches; no SDL event ends these, so update() has to be called regularly to lift them.
 * Positions come out right only after setWindowMetrics() has been given the current sizes.
 */
#include "sdl/SdlInput.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {

// With a 960-point window on a 1920-pixel drawable the scale is 2, so a click at x = 100 lands at
// 200. A zero window size falls back to a scale of 1 instead of dividing by zero.
void SdlInput::setWindowMetrics(int windowW, int windowH, int drawableW, int drawableH) {
    scaleX_ = windowW > 0 ? static_cast<float>(drawableW) / static_cast<float>(windowW) : 1.f;
    scaleY_ = windowH > 0 ? static_cast<float>(drawableH) / static_cast<float>(windowH) : 1.f;
    drawableW_ = std::max(drawableW, 1);
    drawableH_ = std::max(drawableH, 1);
}

Vec2 SdlInput::toFrame(float windowX, float windowY) const { return Vec2{windowX * scaleX_, windowY * scaleY_}; }

KeyCode SdlInput::mapKey(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return KeyCode::Back;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return KeyCode::Enter;
        case SDLK_SPACE: return KeyCode::Space;
        case SDLK_LEFT: return KeyCode::Left;
        case SDLK_RIGHT: return KeyCode::Right;
        case SDLK_UP: return KeyCode::Up;
        case SDLK_DOWN: return KeyCode::Down;
        case SDLK_F11: return KeyCode::F11;
        case SDLK_MENU:
        case SDLK_APPLICATION: return KeyCode::Menu;
        default: break;
    }
    // The SDL code is carried over unchanged, so KeyCode must use SDL's numbers for letters and
    // digits.
    if ((key >= SDLK_a && key <= SDLK_z) || (key >= SDLK_0 && key <= SDLK_9)) return static_cast<KeyCode>(key);
    return KeyCode::None;
}

// Maps SDL's finger id to a small index that stays the same while the finger is down. The active
// search comes first, so a known id never takes a second slot. Returns -1 for an unknown id when
// create is false, or when all slots are taken.
int SdlInput::fingerSlot(SDL_FingerID id, bool create) {
    for (int i = 0; i < kMaxFingers; ++i)
        if (fingers_[i].active && fingers_[i].id == id) return i;
    if (!create) return -1;
    for (int i = 0; i < kMaxFingers; ++i)
        if (!fingers_[i].active) {
            fingers_[i].active = true;
            fingers_[i].id = id;
            return i;
        }
    return -1;
}

// Each step multiplies the half span by kPinchStepFactor: from 120, one notch up gives 132 and one
// down about 109. Fractional steps work too, since the factor is raised to that power. Zero steps
// return early and don't extend the pinch's idle time.
void SdlInput::wheel(float steps, const Vec2& at, double now) {
    if (steps == 0.f) return;
    if (!pinch_.active) {
        pinch_.active = true;
        // The centre is fixed here for the whole pinch; later wheel events may come from another
        // pointer position, but their position is ignored.
        pinch_.centre = at;
        pinch_.halfSpan = kPinchStartHalfSpan;
        // Both touches begin at the starting span, before the step is applied, so the first notch
        // already shows up as movement.
        dispatcher_.dispatchTouch(TouchPhase::Began, kPinchTouchIdA, at - Vec2{pinch_.halfSpan, 0.f});
        dispatcher_.dispatchTouch(TouchPhase::Began, kPinchTouchIdB, at + Vec2{pinch_.halfSpan, 0.f});
    }
    pinch_.last = now;
    // Keep the span sane however long the wheel turns: the fingers must stay
    // apart, and far fingers stop meaning anything.
    pinch_.halfSpan = std::clamp(pinch_.halfSpan * std::pow(kPinchStepFactor, steps), 4.f, 8000.f);
    const Vec2& c = pinch_.centre;
    dispatcher_.dispatchTouch(TouchPhase::Moved, kPinchTouchIdA, c - Vec2{pinch_.halfSpan, 0.f});
    dispatcher_.dispatchTouch(TouchPhase::Moved, kPinchTouchIdB, c + Vec2{pinch_.halfSpan, 0.f});
}

// Lifts both touches where they last were, so ending the pinch adds no further zoom. Does nothing
// when no pinch is active.
void SdlInput::endPinch() {
    if (!pinch_.active) return;
    pinch_.active = false;
    const Vec2& c = pinch_.centre;
    dispatcher_.dispatchTouch(TouchPhase::Ended, kPinchTouchIdA, c - Vec2{pinch_.halfSpan, 0.f});
    dispatcher_.dispatchTouch(TouchPhase::Ended, kPinchTouchIdB, c + Vec2{pinch_.halfSpan, 0.f});
}

void SdlInput::update(double now) {
    if (pinch_.active && now - pinch_.last >= kPinchIdleSeconds) endPinch();
}

// Forgets all local touch state and leaves the cancelling to the dispatcher, so no Ended is sent
// from here. A button or finger still held is then ignored, including its release, until it is
// pressed again.
void SdlInput::cancelAll() {
    pinch_.active = false;
    mouseDown_ = false;
    for (auto& f : fingers_) f.active = false;
    dispatcher_.cancelAllTouches();
}

bool SdlInput::handle(const SDL_Event& e, double now) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            // Touch screens also produce emulated mouse events; the fingers
            // are handled on their own.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
            // The synthetic fingers lift before the mouse touch begins; otherwise the press would
            // join the pinch as a third touch.
            endPinch();
            if (mouseDown_) return true;
            mouseDown_ = true;
            dispatcher_.dispatchTouch(TouchPhase::Began, kMouseTouchId,
                                      toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEMOTION:
            // Motion without the button held is plain hovering and produces no touch.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) return true;
            dispatcher_.dispatchTouch(TouchPhase::Moved, kMouseTouchId,
                                      toFrame(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            return true;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                return true;
            mouseDown_ = false;
            dispatcher_.dispatchTouch(TouchPhase::Ended, kMouseTouchId,
                                      toFrame(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            return true;
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return true;
            float steps = e.wheel.preciseY, across = e.wheel.preciseX;
            // SDL reports reversed ("natural") scrolling as flipped; negating both axes brings
            // them back to the usual direction.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                steps = -steps;
                across = -across;
            }
            const Vec2 at = toFrame(static_cast<float>(e.wheel.mouseX), static_cast<float>(e.wheel.mouseY));
            // A list or scroll view under the pointer scrolls; elsewhere the
            // wheel is the zoom. A pinch already under way keeps the wheel.
            if (!pinch_.active && dispatcher_.dispatchScroll(at, across, steps)) return true;
            wheel(steps, at, now);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Only a finger-down may claim a slot. Moves and lifts of a finger without one, such
            // as an eighth finger or one dropped by cancelAll(), end at the check below.
            const int slot = fingerSlot(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (slot < 0) return true;
            // Finger positions are normalised to the window.
            const Vec2 p{e.tfinger.x * static_cast<float>(drawableW_), e.tfinger.y * static_cast<float>(drawableH_)};
            const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // Frees the slot for the next finger; the local index still names this touch for the
            // Ended below.
            if (e.type == SDL_FINGERUP) fingers_[slot].active = false;
            // Slots 0 to 6 give touch ids 1 to 7, clear of the mouse's 0 and the pinch's 100 and
            // 101.
            dispatcher_.dispatchTouch(phase, kFirstFingerId + slot, p);
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // Holding a key makes SDL repeat the key-down; dropping repeats gives one press per
            // hold and keeps F11 from toggling over and over.
            if (e.key.repeat) return true;
            const KeyCode k = mapKey(e.key.keysym.sym);
            if (k == KeyCode::F11 && e.type == SDL_KEYDOWN && onToggleFullscreen) onToggleFullscreen();
            // F11 is dispatched as a key as well, after the toggle callback has run.
            if (k != KeyCode::None) dispatcher_.dispatchKey(k, e.type == SDL_KEYDOWN);
            return true;
        }
        default: return false;
    }
}

}  // namespace engine::sdl
