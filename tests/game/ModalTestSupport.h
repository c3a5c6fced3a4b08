#pragma once

// Shared set-up of the window tests: the fixture resource folder, a running
// scene on the virtual clock, the two window services built from the fixture
// files, the real audio service over a recording audio engine, and a log
// capture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ContentFixtures.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "audio/AudioServiceImpl.h"
#include "engine/audio/AudioEngine.h"
#include "headless/HeadlessBackends.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "windows/CacheModalWindows.h"
#include "core/IServiceModalWindow.h"
#include "windows/ModalLayer.h"
#include "windows/ModalLoaders.h"
#include "windows/ServiceDefaultModalDataImpl.h"
#include "windows/ServiceModalWindowsImpl.h"

#include "support/TestSupport.h"

namespace modaltest {

inline std::string fixtureRoot() { return std::string(LUMIVALE_FIXTURES) + "/modal"; }

using test_support::LogCapture;

// The string a text widget shows, or a marker when the node is no text.
inline std::string textOf(engine::Node* n) {
    auto* text = dynamic_cast<engine::ui::Text*>(n);
    return text ? text->getString() : "<not a text>";
}

inline std::string titleOf(engine::Node* n) {
    auto* button = dynamic_cast<engine::ui::Button*>(n);
    return button ? button->getTitleText() : "<not a button>";
}

class ModalFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::FileUtils::getInstance().setSearchPaths({fixtureRoot()});
        engine::Device::setLanguage("en");
        engine::headless::installBackends();
        audio_ = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio_);
        director()->runWithScene(scene_);
        auto* locator = ServiceLocator::Instance();
        locator->registerService(std::shared_ptr<IAudioService>(std::make_shared<AudioServiceImpl>()));
        locator->registerService(std::shared_ptr<IServiceDefaultModalData>(ModalLoaders::loadModalDataService()));
        modals_ = ModalLoaders::loadModalsService();
        locator->registerService(std::shared_ptr<IServiceModalWindow>(modals_));
        modals_->initLayer(scene_.get());
    }

    void TearDown() override {
        modals_->closeAll();
        engine::Director::destroyInstance();
        engine::Audio::install(nullptr);
    }

    // The whole content loader over the content tests' pack, with this
    // folder's window files, layouts and store in front of it: the real
    // player data, store and window services. The windows are built anew, so
    // they are handed the scene again.
    void loadGameContent() {
        engine::FileUtils::getInstance().setSearchPaths({fixtureRoot(), content_fixtures::fullPack()});
        game_ = std::make_unique<DataGame>();
        modals_->initLayer(scene_.get());
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->step(1.f / 60.f);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    std::shared_ptr<ModalLayer> window(const std::string& id) const {
        return CacheModalWindows::getInstance()->getWindow(id);
    }
    engine::Node* node(const std::string& id, const std::string& path) const {
        auto w = window(id);
        return w ? w->tryGetNodeFromName(path) : nullptr;
    }
    static std::shared_ptr<DataModalWindow> data(const DataModals& d) { return std::make_shared<DataModalWindow>(d); }

    // A tap at the centre of a node, through the real touch dispatch.
    static void tap(engine::Node* n) {
        const engine::Vec2 p = centre(n);
        auto& events = director()->getEventDispatcher();
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, p);
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, p);
    }
    static engine::Vec2 centre(engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
    }
    std::vector<std::string> effects() const { return audio_->effectPaths(); }

    std::shared_ptr<engine::Scene> scene_ = engine::Scene::create();
    std::shared_ptr<engine::RecordingAudioEngine> audio_;
    std::shared_ptr<ServiceModalWindowsImpl> modals_;
    std::unique_ptr<DataGame> game_;
};

}  // namespace modaltest
