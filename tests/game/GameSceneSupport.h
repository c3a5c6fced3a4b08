#pragma once

// Runs the real game on the real sample pack, headless: an in-memory
// settings store, a manual clock, a recording audio engine, the engine clock
// stepped in 1/60 s, and touches injected at design points.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Wiring.h"
#include "core/GameFacts.h"
#include "ServicesTestSupport.h"
#include "app/AppDelegate.h"
#include "services/ControllerApp.h"
#include "app/HelloWorld.h"
#include "app/MenuScene.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Random.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "game/GameAreaView.h"
#include "game/GameController.h"
#include "game/PanZoomLayer.h"
#include "game/SpriteView.h"
#include "headless/HeadlessBackends.h"

namespace game_test {

constexpr float kFrame = 1.f / 60.f;

class PackGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::headless::installBackends();
        store_ = services_test::installMemoryStore();
        clock_ = services_test::installManualClock();
        audio_ = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio_);
        engine::Device::setLanguage("en_GB.UTF-8");
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Random::seed(seed());
        registerScenes();
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::Audio::install(nullptr);
    }
    virtual uint32_t seed() const { return 7; }

public:

    // Launches as the host does; an empty id runs the menu.
    void launch(const std::string& location = {}) {
        if (!location.empty()) app_.setStartLocation(location);
        ASSERT_TRUE(app_.applicationDidFinishLaunching()) << app_.getLaunchError();
        step(0.f);
    }
    // Launches into `location` and waits for the game scene's content.
    void startGame(const std::string& location = "harbour",
                   TYPE_SPRITE_REPRESENTATION mode = TYPE_SPRITE_REPRESENTATION::SPRITE) {
        ControllerApp::getInstance()->setSpriteRepresentation(mode);
        launch(location);
        advance(HelloWorld::kContentDelay + kFrame);
        ASSERT_NE(view(), nullptr) << "the game scene did not build its content";
        // The content shows from the frame after the one that built it.
        step(kFrame);
        ASSERT_TRUE(game()->isContentShown()) << "the game scene's content is still behind its loading screen";
    }

    // The screen the next launch opens on (frame pixels); the design shape
    // unless a test says otherwise.
    static void useScreen(const facts::ScreenShape& shape) {
        engine::Director::getInstance()->setFrameSize(
            {static_cast<float>(shape.width), static_cast<float>(shape.height)});
    }

    static void step(float dt) { engine::Director::getInstance()->step(dt); }
    // Steps the engine clock in 1/60 s frames.
    static void advance(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) step(kFrame);
    }

    static engine::Node* runningLayer() {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        return scene && !scene->getChildren().empty() ? scene->getChildren().front().get() : nullptr;
    }
    static HelloWorld* game() { return dynamic_cast<HelloWorld*>(runningLayer()); }
    static MenuScene* menu() { return dynamic_cast<MenuScene*>(runningLayer()); }
    static GameAreaView* view() { return game() ? game()->getView().get() : nullptr; }
    static GameController* controller() {
        return view() ? dynamic_cast<GameController*>(view()->getController().get()) : nullptr;
    }
    static PanZoomLayer* panZoom() { return game() ? game()->getPanZoomLayer() : nullptr; }
    static SpriteView* object(size_t index) {
        return dynamic_cast<SpriteView*>(view()->getObjectViews().at(index).get());
    }
    static SpriteView* object(const std::string& name) {
        for (const auto& v : view()->getObjectViews())
            if (v->getName() == name) return dynamic_cast<SpriteView*>(v.get());
        return nullptr;
    }
    // Objects to find in object order: listed first, then waiting.
    static std::vector<SpriteView*> objectsToFind() {
        std::vector<SpriteView*> out;
        for (const auto& v : view()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); s && s->isObjectToFind()) out.push_back(s);
        return out;
    }
    // Where a node's anchor is on the screen, in design points.
    static engine::Vec2 worldOf(const engine::Node& node) { return node.convertToWorldSpaceAR(engine::Vec2::ZERO); }

    static void touch(engine::TouchPhase phase, int id, const engine::Vec2& at) {
        engine::Director::getInstance()->getEventDispatcher().dispatchTouchAtDesignPoint(phase, id, at);
    }
    // A finger down and up on one point.
    static void tap(const engine::Vec2& at, int id = 1) {
        touch(engine::TouchPhase::Began, id, at);
        touch(engine::TouchPhase::Ended, id, at);
    }
    // The object button a tap at `at` would reach first (the one drawn on top).
    static engine::ui::Button* topButtonAt(const engine::Vec2& at) {
        const auto& children = game()->getLocation()->getChildren();
        for (auto it = children.rbegin(); it != children.rend(); ++it)
            if (auto* b = dynamic_cast<engine::ui::Button*>(it->get()); b && b->isVisible() && b->hitTest(at)) return b;
        return nullptr;
    }
    // Taps the middle of the object's button; fails when another object covers it there.
    static void tapObject(const SpriteView& object) {
        const engine::Vec2 at = worldOf(*object.getButton());
        ASSERT_EQ(topButtonAt(at), object.getButton()) << object.getButton()->getName() << " is covered";
        tap(at);
    }

protected:
    std::shared_ptr<engine::MemorySettingsStore> store_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::RecordingAudioEngine> audio_;
    AppDelegate app_;
};

}  // namespace game_test
