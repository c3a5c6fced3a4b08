#pragma once

// Set-up of the menu tests: the sample pack loaded through the real loaders
// over an in-memory store, the menu layout in a running scene on the
// virtual clock, and a MenuSession built on it. Adverts and the device's
// network are replaced by recorders; everything else is the real service.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/Wiring.h"
#include "services/ControllerApp.h"
#include "core/GlobalTimer.h"
#include "core/IServiceEnvironment.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Device.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/storage/MemorySettingsStore.h"
#include "engine/storage/SettingsStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "headless/HeadlessBackends.h"
#include "menu/MenuSession.h"
#include "monetisation/IServiceAds.h"
#include "core/Constants.h"
#include "services/IServiceLocationEnergy.h"
#include "services/IServiceLocations.h"
#include "services/IServiceProgressLocation.h"
#include "services/IUserService.h"
#include "windows/CacheModalWindows.h"
#include "core/IServiceModalWindow.h"
#include "windows/ModalLayer.h"

namespace menutest {

// Counts advert requests; a video "starts" when the test says so.
class RecordingAds final : public IServiceAds {
public:
    int interstitials = 0;
    int videos = 0;
    bool videoStarts = false;
    bool tryShowMonetPaidAds() override {
        ++videos;
        return videoStarts;
    }
    bool tryShowMonetPaidAds(std::shared_ptr<ICallBackAds>) override { return tryShowMonetPaidAds(); }
    bool tryShowUnPaidAds() override {
        ++interstitials;
        return true;
    }
};

// The device's network: online or not, and which links its opener accepts.
class RecordingEnvironment final : public IServiceEnvironment {
public:
    bool online = true;
    std::set<std::string> refused;
    mutable std::vector<std::string> opened;
    bool checkInternetConnection() const override { return online; }
    bool tryOpenUrl(const std::string& url) const override {
        if (!online || refused.count(url)) return false;
        opened.push_back(url);
        return true;
    }
};

class MenuFixture : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        store_ = std::make_shared<engine::MemorySettingsStore>();
        engine::Settings::install(store_);
        clock_ = std::make_shared<engine::ManualClock>();
        clock_->setWall(1'700'000'000);
        engine::Clock::set(clock_);
        engine::Device::setLanguage(language());
        registerScenes();
        engine::headless::installBackends();
        audio_ = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio_);
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        DataGame::Instance();
        ControllerApp::getInstance()->goMenu();
        auto* locator = ServiceLocator::Instance();
        ads_ = std::make_shared<RecordingAds>();
        locator->registerService(std::shared_ptr<IServiceAds>(ads_));
        environment_ = std::make_shared<RecordingEnvironment>();
        locator->registerService(std::shared_ptr<IServiceEnvironment>(environment_));
    }

    // The device language the pack is read in.
    virtual const char* language() const { return "en"; }

    void TearDown() override {
        // The window service outlives the test: nothing it opened or queued
        // may be left for the next one.
        if (ServiceLocator::Instance()->getServiceModalsWindow() && engine::Director::getInstance()->getRunningScene())
            closeEveryWindow();
        session_.reset();
        if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->closeAll();
        engine::Director::destroyInstance();
        engine::Audio::install(nullptr);
        engine::Log::setSink(nullptr);
    }

    // A fresh menu scene: the layout in a layer, the controller built on it.
    // The windows the build opens (a diary note, award windows) are closed
    // unless the test looks at them.
    void buildMenu(bool keepWindows = false) {
        session_.reset();
        scene_ = engine::Scene::create();
        auto layer = engine::Layer::create();
        scene_->addChild(layer);
        engine::LayoutResult layout = engine::LayoutLoader::load("menu/menu.csb");
        ASSERT_TRUE(layout.node) << layout.error;
        root_ = layout.node.get();
        layer->addChild(layout.node);
        auto* director = engine::Director::getInstance();
        if (director->getRunningScene()) director->replaceScene(scene_);
        else director->runWithScene(scene_);
        frames(1);
        session_ = std::make_unique<MenuSession>();
        session_->init(root_);
        frames(1);
        openedAtBuild_.clear();
        for (const char* id : {"CLOSE_NOTE_MODAL", "DIARY_MODAL", "ANIMATION_WINDOW", "ANIMATION_WINDOW_CRYSTALL"})
            if (modals()->isOpened(id)) openedAtBuild_.push_back(id);
        if (!keepWindows) {
            modals()->closeAll();
            frames(1);
        }
    }
    std::vector<std::string> openedAtBuild_;

    // Closes the open window and every queued one after it (a diary note
    // queues the diary), so that the next build opens only its own.
    static void closeEveryWindow() {
        for (int i = 0; i < 20; ++i) {
            modals()->closeAll();
            frames(1);
            if (!modals()->isOpenedAny() && !modals()->tryOpenInQueue()) return;
        }
    }

    static void frames(int n) {
        for (int i = 0; i < n; ++i) engine::Director::getInstance()->step(1.f / 60.f);
    }
    static void seconds(float s) { frames(static_cast<int>(s * 60.f + 0.5f)); }

    engine::ui::ListView& list() const { return *session_->getListView(); }
    // The panel node of the n-th menu entry (every entry has a spacer first).
    engine::Node* panel(size_t entry) const { return list().getItem(2 * entry + 1); }
    engine::Node* child(size_t entry, const std::string& path) const {
        engine::Node* p = panel(entry);
        return p ? p->getChildByPath(path) : nullptr;
    }
    engine::ui::Button* button(size_t entry, const std::string& path) const {
        return dynamic_cast<engine::ui::Button*>(child(entry, path));
    }

    static engine::Vec2 centre(const engine::Node* n) {
        const engine::Size s = n->getContentSize();
        return n->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
    }
    // A tap at the centre of a node through the real touch dispatch.
    static void tap(const engine::Node* n) {
        ASSERT_NE(n, nullptr);
        const engine::Vec2 p = centre(n);
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, p);
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, p);
        frames(1);
    }
    static void drag(const engine::Vec2& from, const engine::Vec2& by, int steps = 10) {
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, from);
        for (int i = 1; i <= steps; ++i) {
            events.dispatchTouchAtDesignPoint(engine::TouchPhase::Moved, 1,
                                              from + by * (static_cast<float>(i) / static_cast<float>(steps)));
            frames(1);
        }
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, from + by);
        frames(1);
    }

    std::string textAt(const std::string& path) const {
        auto* t = dynamic_cast<engine::ui::Text*>(root_->getChildByPath(path));
        return t ? t->getString() : "<no text at " + path + ">";
    }

    // Stored progress of a location, written before the menu is built.
    void setStars(const std::string& id, int stars, int points = 0) {
        (void)store_->setIntegerForKey(Constants::getPrefixCountStar() + id, stars);
        (void)store_->setIntegerForKey(Constants::getPrefixProgressOnStarByLocation() + id, points);
    }
    void setOpen(const std::string& id) {
        (void)store_->setBoolForKey(Constants::getPrefixForStatusLocation() + id, true);
    }
    // A node of an open window, found from the window's root.
    static engine::Node* windowNode(const std::string& id, const std::string& path) {
        auto window = CacheModalWindows::getInstance()->getWindow(id);
        return window ? window->tryGetNodeFromName(path) : nullptr;
    }
    static std::shared_ptr<IUserService> user() { return ServiceLocator::Instance()->getUserService(); }
    static std::shared_ptr<IServiceModalWindow> modals() { return ServiceLocator::Instance()->getServiceModalsWindow(); }

    std::shared_ptr<engine::MemorySettingsStore> store_;
    std::shared_ptr<engine::ManualClock> clock_;
    std::shared_ptr<engine::RecordingAudioEngine> audio_;
    std::shared_ptr<RecordingAds> ads_;
    std::shared_ptr<RecordingEnvironment> environment_;
    std::shared_ptr<engine::Scene> scene_;
    engine::Node* root_ = nullptr;
    std::unique_ptr<MenuSession> session_;
};

}  // namespace menutest
