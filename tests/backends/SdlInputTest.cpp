// SDL events in, dispatcher touches and keys out.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "sdl/SdlInput.h"

using namespace engine;
using engine::sdl::SdlInput;

namespace {

// A copy of what a listener was told, made inside the callback so that tests need not keep Touch
// pointers.
struct Seen {
    TouchPhase phase;
    int id;
    Vec2 at;  // design point
};

// Feeds made-up SDL events to SdlInput and logs what listeners on the Director's dispatcher
// receive. No window is opened; times are passed in by hand, so the tests do not wait.
class SdlInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* d = Director::getInstance();
        d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
        // Half the design size in both directions, so the aspect is the same and the fixed-height
        // policy keeps the design area 1480 wide.
        d->setFrameSize(Size{740.f, 384.f});  // one frame pixel = two design units
        auto l = EventListenerTouchAllAtOnce::create();
        // Makes the callback for one phase. The phase is captured by value, as the inner function
        // outlives this call, and a batch of several touches adds one entry per touch in the order
        // given.
        auto record = [this](TouchPhase p) {
            return [this, p](const std::vector<Touch*>& ts) {
                for (Touch* t : ts) seen.push_back({p, t->getId(), t->getLocation()});
            };
        };
        l->onTouchesBegan = record(TouchPhase::Began);
        l->onTouchesMoved = record(TouchPhase::Moved);
        l->onTouchesEnded = record(TouchPhase::Ended);
        l->onTouchesCancelled = record(TouchPhase::Cancelled);
        d->getEventDispatcher().addEventListenerWithFixedPriority(l, 1);
        auto k = EventListenerKeyboard::create();
        // Presses and releases go into one list, so a test can also check their order.
        k->onKeyPressed = [this](KeyCode c) { keys.push_back({c, true}); };
        k->onKeyReleased = [this](KeyCode c) { keys.push_back({c, false}); };
        d->getEventDispatcher().addEventListenerWithFixedPriority(k, 1);
        // A high-DPI window: 370 x 192 points, 740 x 384 pixels.
        input.setWindowMetrics(370, 192, 740, 384);
    }
    void TearDown() override { Director::destroyInstance(); }

    // Positions are window points with y downwards, not pixels. The which argument names the
    // mouse; SDL uses SDL_TOUCH_MOUSEID there for mouse events it derives from touches.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x;
        e.button.y = y;
        return e;
    }
    // The event's own button state stays 0, so a drag can be recognised only from the button press
    // handled before it.
    static SDL_Event mouseMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    }
    // Fills both the whole-number and the precise amount. The two agree for the whole notches used
    // in these tests; a fraction would be cut off in wheel.y.
    static SDL_Event wheel(float y, int x, int py) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = static_cast<Sint32>(y);
        e.wheel.preciseY = y;
        e.wheel.mouseX = x;
        e.wheel.mouseY = py;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y downwards, unlike
    // the mouse's points.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    }
    static SDL_Event key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = sym;
        e.key.repeat = repeat ? 1 : 0;
        return e;
    }
    // The two pinch fingers as last reported.
    std::pair<Vec2, Vec2> pinchFingers() const {
        // Goes through the log in order of arrival, so a later report replaces an earlier one. The
        // phase is not looked at, so a lifted finger still counts with its last position.
        Vec2 a, b;
        for (const auto& s : seen) {
            if (s.id == SdlInput::kPinchTouchIdA) a = s.at;
            if (s.id == SdlInput::kPinchTouchIdB) b = s.at;
        }
        return {a, b};
    }
    float pinchSpan() const {
        const auto [a, b] = pinchFingers();
        return a.distance(b);
    }

    // Member initialisers run before SetUp(), so the Director already exists when SetUp()
    // configures it, and both work with the same dispatcher.
    SdlInput input{Director::getInstance()->getEventDispatcher()};
    std::vector<Seen> seen;
    std::vector<std::pair<KeyCode, bool>> keys;
};

TEST_F(SdlInputTest, LeftMouseButtonIsOneFingerInDrawablePixels) {
    input.handle(mouseMotion(10, 10), 0.0);  // no button held: nothing
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 50), 0.0);
    input.handle(mouseMotion(110, 60), 0.0);
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 120, 70), 0.0);

    ASSERT_EQ(seen.size(), 3u);
    // (100, 50) points = (200, 100) pixels = design (400, 768 - 200).
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[0].id, SdlInput::kMouseTouchId);
    EXPECT_TRUE(seen[0].at.fuzzyEquals(Vec2{400.f, 568.f}, 0.01f)) << seen[0].at.x << "," << seen[0].at.y;
    EXPECT_EQ(seen[1].phase, TouchPhase::Moved);
    // (110, 60) points are (220, 120) pixels, which is design (440, 768 - 240). The release at
    // (120, 70) gives (480, 488) in the same way.
    EXPECT_TRUE(seen[1].at.fuzzyEquals(Vec2{440.f, 528.f}, 0.01f));
    EXPECT_EQ(seen[2].phase, TouchPhase::Ended);
    EXPECT_TRUE(seen[2].at.fuzzyEquals(Vec2{480.f, 488.f}, 0.01f));
}

TEST_F(SdlInputTest, FingersKeepTheirOwnIdsAndMouseEmulationOfTouchIsIgnored) {
    input.handle(finger(SDL_FINGERDOWN, 777, 0.5f, 0.5f), 0.0);
    // Lies at the window's centre, just where the first finger went down, as SDL's duplicate of
    // that touch would. Letting it through would add a second touch for the same finger.
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 185, 96, SDL_TOUCH_MOUSEID), 0.0);
    input.handle(finger(SDL_FINGERDOWN, 778, 0.25f, 0.25f), 0.0);
    input.handle(finger(SDL_FINGERMOTION, 777, 0.75f, 0.5f), 0.0);
    input.handle(finger(SDL_FINGERUP, 777, 0.75f, 0.5f), 0.0);
    input.handle(finger(SDL_FINGERUP, 778, 0.25f, 0.25f), 0.0);

    // Six events went in and five came out: the emulated mouse press is the one dropped.
    ASSERT_EQ(seen.size(), 5u);
    // SDL's ids 777 and 778 do not reach the listeners; the fingers are numbered from
    // kFirstFingerId in the order they went down.
    EXPECT_EQ(seen[0].id, SdlInput::kFirstFingerId);
    EXPECT_TRUE(seen[0].at.fuzzyEquals(Vec2{740.f, 384.f}, 0.01f));
    EXPECT_EQ(seen[1].id, SdlInput::kFirstFingerId + 1);
    // A quarter of 740 x 384 pixels is (185, 96), which is design (370, 768 - 192).
    EXPECT_TRUE(seen[1].at.fuzzyEquals(Vec2{370.f, 576.f}, 0.01f));
    EXPECT_EQ(seen[2].phase, TouchPhase::Moved);
    EXPECT_EQ(seen[2].id, SdlInput::kFirstFingerId);
    EXPECT_TRUE(seen[2].at.fuzzyEquals(Vec2{1110.f, 384.f}, 0.01f));
    EXPECT_EQ(seen[3].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4].phase, TouchPhase::Ended);
    EXPECT_EQ(seen[4].id, SdlInput::kFirstFingerId + 1);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(SdlInputTest, WheelIsATwoFingerPinchAroundThePointer) {
    // Pointer at (185, 96) points = the frame's centre = design (740, 384).
    input.handle(wheel(1.f, 185, 96), 0.0);
    // Two fingers going down and at least one move for each. More moves would be accepted, so the
    // number of steps per notch is left open.
    ASSERT_GE(seen.size(), 4u);
    EXPECT_EQ(seen[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].phase, TouchPhase::Began);
    const Vec2 centre = Vec2::midpoint(seen[0].at, seen[1].at);
    EXPECT_TRUE(centre.fuzzyEquals(Vec2{740.f, 384.f}, 0.01f));
    const float start = seen[0].at.distance(seen[1].at);
    // The first notch puts the fingers down and already spreads them by one step.
    EXPECT_NEAR(pinchSpan(), start * SdlInput::kPinchStepFactor, 0.05f);

    // Wheel up spreads the fingers, wheel down brings them together, both
    // around the same centre while the gesture lasts.
    input.handle(wheel(2.f, 185, 96), 0.1);
    // The steps multiply: one notch and then two more make the factor to the power of 3. The three
    // notches down that follow bring the span back to where it began.
    EXPECT_NEAR(pinchSpan(), start * std::pow(SdlInput::kPinchStepFactor, 3.f), 0.05f);
    // The pointer has moved to design (600, 448), yet the check below still expects the centre
    // where the gesture began.
    input.handle(wheel(-3.f, 150, 80), 0.2);
    EXPECT_NEAR(pinchSpan(), start, 0.05f);
    const auto [a, b] = pinchFingers();
    EXPECT_TRUE(Vec2::midpoint(a, b).fuzzyEquals(Vec2{740.f, 384.f}, 0.01f));
    const size_t beganCount = std::count_if(seen.begin(), seen.end(), [](const Seen& s) {
        return s.phase == TouchPhase::Began;
    });
    // Just the two from the first notch: later wheel events carry the gesture on instead of
    // starting another.
    EXPECT_EQ(beganCount, 2u);
    EXPECT_TRUE(input.isPinching());

    // Fingers lift once the wheel rests.
    input.update(0.3);
    // Only 0.1 s have passed since the last wheel event at 0.2. The idle time counts from that
    // event, not from the start of the gesture.
    EXPECT_TRUE(input.isPinching());
    input.update(0.2 + SdlInput::kPinchIdleSeconds + 0.01);
    EXPECT_FALSE(input.isPinching());
    EXPECT_EQ(seen[seen.size() - 2].phase, TouchPhase::Ended);
    EXPECT_EQ(seen.back().phase, TouchPhase::Ended);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().activeTouchCount(), 0u);
}

TEST_F(SdlInputTest, AWheelOverAScrollingViewScrollsItInsteadOfPinching) {
    // Something that scrolls covers the left half of the design area.
    std::vector<std::pair<float, float>> scrolled;
    // The return value decides who gets the wheel: true claims it for scrolling, false leaves it
    // to the pinch. The position is a design point, so pointer x = 50 arrives as 200, left of the
    // limit, and x = 300 as 1200, beyond it.
    auto m = EventListenerMouse::create();
    m->onScroll = [&](const Vec2& at, float x, float y) {
        if (at.x >= 740.f) return false;
        scrolled.emplace_back(x, y);
        return true;
    };
    Director::getInstance()->getEventDispatcher().addEventListenerWithFixedPriority(m, 1);
    SDL_Event e = wheel(-2.f, 50, 96);
    // wheel.x stays 0, so the 1 expected below has to come from the precise amount.
    e.wheel.preciseX = 1.f;
    input.handle(e, 0.0);
    ASSERT_EQ(scrolled.size(), 1u);
    EXPECT_EQ(scrolled[0], std::make_pair(1.f, -2.f));
    EXPECT_TRUE(seen.empty());
    EXPECT_FALSE(input.isPinching());
    // Over the other half the wheel zooms as before.
    input.handle(wheel(1.f, 300, 96), 0.1);
    EXPECT_TRUE(input.isPinching());
    EXPECT_EQ(scrolled.size(), 1u);
}

TEST_F(SdlInputTest, PressingTheButtonEndsAPinchFirst) {
    input.handle(wheel(1.f, 100, 100), 0.0);
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 100, 100), 0.05);
    // Makes sure that the index size() - 2 used below is valid and that more than the mouse press
    // was logged.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen.back().phase, TouchPhase::Began);
    EXPECT_EQ(seen.back().id, SdlInput::kMouseTouchId);
    // The pinch's fingers have to lift before the mouse touch begins; otherwise a listener would
    // briefly see three fingers down.
    EXPECT_EQ(seen[seen.size() - 2].phase, TouchPhase::Ended);
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().activeTouchCount(), 1u);
}

TEST_F(SdlInputTest, KeysMapToEngineCodesAndF11TogglesFullscreen) {
    int toggles = 0;
    input.onToggleFullscreen = [&] { ++toggles; };
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE), 0.0);
    input.handle(key(SDL_KEYDOWN, SDLK_ESCAPE, true), 0.0);  // auto-repeat
    input.handle(key(SDL_KEYUP, SDLK_ESCAPE), 0.0);
    input.handle(key(SDL_KEYDOWN, SDLK_F11), 0.0);
    input.handle(key(SDL_KEYUP, SDLK_F11), 0.0);
    input.handle(key(SDL_KEYDOWN, SDLK_a), 0.0);
    input.handle(key(SDL_KEYDOWN, SDLK_F5), 0.0);  // unmapped

    // Seven events give five entries: the auto-repeat of Escape and the unmapped F5 are dropped.
    // Escape arrives as Back, and a letter as its character code.
    const std::vector<std::pair<KeyCode, bool>> expected = {
        {KeyCode::Back, true}, {KeyCode::Back, false}, {KeyCode::F11, true}, {KeyCode::F11, false},
        {static_cast<KeyCode>('a'), true}};
    EXPECT_EQ(keys, expected);
    // F11 reaches the key listeners as well as the toggle, and its release does not toggle a
    // second time.
    EXPECT_EQ(toggles, 1);
}

TEST_F(SdlInputTest, CancelAllEndsEveryTouchInProgress) {
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10), 0.0);
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f), 0.0);
    input.handle(wheel(1.f, 100, 100), 0.0);
    // The mouse, one finger and the two fingers of the pinch. Unlike a new press, a wheel turn
    // while the button is held leaves the mouse touch open.
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().activeTouchCount(), 4u);
    input.cancelAll();
    EXPECT_EQ(Director::getInstance()->getEventDispatcher().activeTouchCount(), 0u);
    EXPECT_EQ(seen.back().phase, TouchPhase::Cancelled);
    // A button release after the cancel does not end a touch twice.
    const size_t n = seen.size();
    input.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10), 0.0);
    EXPECT_EQ(seen.size(), n);
}

}  // namespace
