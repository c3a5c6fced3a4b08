/*
 * Sets up a whole game for each test and gives the tests ways to play it and look at it. SetUp()
 * installs the test doubles and then keeps hold of the services; startGame() runs the game scene
 * until its content shows. From there a test taps nodes, moves time with frames() or seconds(),
 * and reads the result through helpers that look the scene up afresh on each call. Time moves only
 * in frames(), so a test decides exactly how much play lies between two checks. Helpers that use
 * game() or controller() without a null check need a game whose content is shown.
 */
#pragma once

// A game on the sample pack, headless: the real content, services, windows
// and scenes over an in-memory settings store, a manual monotonic clock, a
// recording audio engine and the engine clock stepped in 1/60 s. Touches go
// through the real dispatch at design points.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "ServicesTestSupport.h"
#include "services/ControllerApp.h"
#include "core/DesignSettings.h"
#include "app/HelloWorld.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "core/LayoutContract.h"
#include "content/Translator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/BaseFormatter.h"
#include "game/GameAreaView.h"
#include "game/GameController.h"
#include "game/InterfaceLocationPart.h"
#include "game/SpriteView.h"
#include "headless/HeadlessBackends.h"
#include "services/IUserService.h"
#include "windows/CacheModalWindows.h"
#include "windows/IServiceInitializatorModal.h"
#include "core/IServiceModalWindow.h"
#include "windows/ModalLayer.h"

namespace game_session {

// One step of play in seconds; 60 of them make one second of game time.
constexpr float kFrame = 1.f / 60.f;

class GameSession : public ::testing::Test {
protected:
    // The order matters: store, clock and audio are installed before DataGame and the services are
    // first asked for here, so those meet the test doubles from the start. The fixed seed makes
    // runs repeatable where they draw on engine::Random.
    void SetUp() override {
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Device::setLanguage("en");
        services_test::installMemoryStore();
        clock = services_test::installManualClock();
        audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio);
        engine::Random::seed(7);
        registerScenes();
        director()->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                            DesignSettings::getResolutionPolicy());
        DataGame::Instance();
        user = ServiceLocator::Instance()->getUserService();
        modals = ServiceLocator::Instance()->getServiceModalsWindow();
    }
    // The director goes first, so the scenes it still holds are torn down while the recording
    // audio engine is installed.
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::Audio::install(nullptr);
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Steps the engine clock; the monotonic clock follows it.
    void frames(int n) {
        // The clock moves before the step, so code run by the step already reads the new time.
        for (int i = 0; i < n; ++i) {
            clock->advance(kFrame);
            director()->step(kFrame);
        }
    }
    // Adding 0.5 rounds to the nearest frame where a plain cast would cut off: 1.05 s is 63
    // frames, and a product that lands just under 63 must not become 62.
    void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    // Starts a game at `location` the way the menu does (the windows wired
    // by the catalogue first) and waits for its content.
    void startGame(const std::string& location = "harbour") {
        // The windows are wired before the scene is created; without a catalogue service this step
        // is skipped.
        if (auto catalogue = ServiceLocator::Instance()->getInitializatorModalService())
            catalogue->initModalWindowById("");
        ControllerApp::getInstance()->goGame(location);
        director()->runWithScene(HelloWorld::createScene());
        frames(1);
        // Gives the content at most 600 frames, ten seconds of game time, and stops at the first
        // frame that shows it.
        for (int i = 0; i < 600 && !game(); ++i) frames(1);
        ASSERT_NE(game(), nullptr) << "the game scene never built its content";
    }

    // Null until the running scene has a HelloWorld child whose content is shown, which is the
    // condition startGame() waits for.
    HelloWorld* game() const {
        auto* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& child : scene->getChildren())
            if (auto* hello = dynamic_cast<HelloWorld*>(child.get()); hello && hello->isContentShown()) return hello;
        return nullptr;
    }
    // Null when no game is shown. The pointer is borrowed from the view, so it must not outlive
    // the game scene.
    GameController* controller() const {
        auto* g = game();
        return g ? dynamic_cast<GameController*>(g->getView()->getController().get()) : nullptr;
    }
    engine::Node* control() const { return game()->getInterface()->getLayerCtrl(); }
    std::string clockText() const {
        auto* text =
            dynamic_cast<engine::ui::Text*>(game()->getFrame()->getChildByPath(contract::frame::kClockText));
        return text ? text->getString() : "<no clock>";
    }
    bool clockWarns() const {
        return game()->getFrame()->getChildByPath(contract::frame::kNoTime)->isVisible();
    }

    // The service call adds to a count, so the difference is passed: with 3 owned and 1 wanted it
    // adds -2.
    void setTools(TypeTool tool, int count) {
        user->addCountTooolByType(tool, count - user->getCountTooolByType(tool));
    }

    // Touches through the real dispatch.
    static void tapAt(const engine::Vec2& p) {
        // Both phases use the same touch id and point with no frame between them, so a check right
        // after a tap sees only what the handlers did at once.
        auto& events = director()->getEventDispatcher();
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, p);
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, p);
    }
    // Goes through the node's own transform, so the point stays right when a parent is scaled or
    // scrolled.
    static engine::Vec2 centre(engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
    }
    static void tap(engine::Node* n) { tapAt(centre(n)); }

    // A node of an open window.
    static engine::Node* windowNode(const std::string& id, const std::string& path) {
        // Null both when the window is not found and when it has no node at that path.
        auto w = CacheModalWindows::getInstance()->getWindow(id);
        return w ? w->tryGetNodeFromName(path) : nullptr;
    }
    static void tapWindow(const std::string& id, const std::string& path) {
        engine::Node* n = windowNode(id, path);
        ASSERT_NE(n, nullptr) << id << " has no " << path;
        tap(n);
    }
    static std::string textOfNode(engine::Node* n) {
        auto* text = dynamic_cast<engine::ui::Text*>(n);
        return text ? text->getString() : "<no text>";
    }
    // A missing button gives a text that names the path, so a failed comparison says what was not
    // there.
    static std::string windowTitle(const std::string& id, const std::string& path) {
        auto* button = dynamic_cast<engine::ui::Button*>(windowNode(id, path));
        return button ? button->getTitleText() : "<no button " + path + ">";
    }
    static std::string windowText(const std::string& id, const std::string& path) {
        auto* text = dynamic_cast<engine::ui::Text*>(windowNode(id, path));
        return text ? text->getString() : "<no text " + path + ">";
    }

    // Looks only at direct children of the running scene and returns the first of type T, or null.
    template <typename T>
    T* running() const {
        auto* scene = director()->getRunningScene();
        if (!scene) return nullptr;
        for (const auto& c : scene->getChildren())
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    // Taps the first object the panel lists, as a player would: where
    // another object lies over it, a little further on the object.
    void findOne() {
        SpriteView* target = nullptr;
        // The test on target keeps the first active view; later matches are passed over.
        for (const auto& v : game()->getView()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); !target && s && s->isActive()) target = s;
        ASSERT_NE(target, nullptr) << "nothing listed after " << controller()->getCountFound() << " finds";
        const engine::Size size = target->getButton()->getContentSize();
        const int before = controller()->getCountFound();
        bool found = false;
        // Tries a 5 by 5 grid at 0.1, 0.3, 0.5, 0.7 and 0.9 of the width and height, row by row: i
        // = 7 gives x 0.5 and y 0.3.
        for (int i = 0; i < 25 && !found; ++i) {
            const engine::Vec2 local{size.width * (0.1f + 0.2f * static_cast<float>(i % 5)),
                                     size.height * (0.1f + 0.2f * static_cast<float>(i / 5))};
            tapAt(target->getButton()->convertToWorldSpace(local));
            // A rise in the found count is the proof of a hit, since a tap may land on something
            // lying over the target.
            found = controller()->getCountFound() > before;
            if (!found) frames(3);
        }
        ASSERT_TRUE(found) << target->getName() << " cannot be tapped";
    }
    // Finds every object to find in turn. Objects waiting for a place in
    // the panel can be found once they are listed.
    void findAll() {
        // Read once, so the number of rounds is fixed; the first failed find ends the loop.
        const int toFind = controller()->getCountToFind();
        for (int round = 0; round < toFind; ++round) ASSERT_NO_FATAL_FAILURE(findOne());
    }
    // A point of the picture that no button takes.
    engine::Vec2 emptySpot() {
        // A std::function, because the search calls itself for each child. One touch-enabled
        // widget under the point, at any depth, is enough to rule it out.
        std::function<bool(engine::Node*, const engine::Vec2&)> taken = [&](engine::Node* n,
                                                                            const engine::Vec2& p) {
            if (auto* w = dynamic_cast<engine::ui::Widget*>(n); w && w->isTouchEnabled() && w->hitTest(p))
                return true;
            for (const auto& c : n->getChildren())
                if (taken(c.get(), p)) return true;
            return false;
        };
        for (float y = 200.f; y < 600.f; y += 17.f)
            for (float x = 200.f; x < 1300.f; x += 23.f)
                if (!taken(director()->getRunningScene(), {x, y})) return {x, y};
        ADD_FAILURE() << "no free spot in the picture";
        return {};
    }
    // Misses at `spot`, `gap` seconds apart; the seconds each one cost.
    std::vector<int> miss(int count, float gap, const engine::Vec2& spot) {
        // The time left is read after the gap and right before the tap, so seconds that pass while
        // waiting are not counted as a cost.
        std::vector<int> costs;
        for (int i = 0; i < count; ++i) {
            seconds(gap);
            const int before = controller()->getTimeLeft();
            tapAt(spot);
            costs.push_back(before - controller()->getTimeLeft());
        }
        return costs;
    }

    // Lets the clock run down to the offer at 0 (windows open in between
    // are the caller's business).
    void runOutOfTime() {
        // The bound is 200 s of frames, well above the 120 s a game starts with, so a stopped
        // clock ends the loop instead of hanging the test.
        for (int i = 0; i < 200 * 60 && controller()->getTimeLeft() > 0; ++i) frames(1);
        frames(1);
    }

    // The same clock that SetUp() installed; frames() advances it.
    std::shared_ptr<engine::ManualClock> clock;
    std::shared_ptr<engine::RecordingAudioEngine> audio;
    std::shared_ptr<IUserService> user;
    std::shared_ptr<IServiceModalWindow> modals;
};

}  // namespace game_session
