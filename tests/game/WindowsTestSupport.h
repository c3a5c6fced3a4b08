/*
 * Gives window tests a forwarder around the window service and a fixture that builds the state
 * beneath it. SetUp prepares the engine side and runs an empty scene; a test then calls loadPack,
 * which fills modals_, user_ and environment_, so helpers that use these need it first. loadPack
 * registers the forwarder over the service it wraps, and calls made through the registry from then
 * on pass through it. The lookups behind node, text and tap go straight to the window cache
 * instead. TearDown closes the windows while the director and audio engine still exist.
 */
#pragma once

// Shared set-up of the window catalogue tests: the real sample pack loaded
// through the content loader (optionally with files of a test's own in
// front of it), an in-memory settings store, the virtual clock, a running
// scene handed to the window service and wired as the menu wires it, a
// recording audio engine and a switchable network.
//
// The window service the game reaches through the registry is wrapped in a
// recorder that passes every call on and writes down the content changes,
// so a test sees how often a controller wrote a counter.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "MonetisationTestSupport.h"
#include "ServicesTestSupport.h"
#include "core/ServiceLocator.h"
#include "audio/AudioServiceImpl.h"
#include "pack/DataGame.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Device.h"
#include "engine/plugins/Plugins.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "headless/HeadlessBackends.h"
#include "services/IUserService.h"
#include "support/TestSupport.h"
#include "windows/CacheModalWindows.h"
#include "windows/IServiceInitializatorModal.h"
#include "core/IServiceModalWindow.h"
#include "windows/ModalLayer.h"

namespace windowstest {

// Passes everything to the real window service; counts the content writes
// by window and node path.
class RecordingModals final : public IServiceModalWindow {
public:
    // The wrapped service must not be null, since the forwarding methods use it without a check.
    explicit RecordingModals(std::shared_ptr<IServiceModalWindow> inner) : inner_(std::move(inner)) {}

    // (window, path) → number of loadDeferredText calls since the last clear.
    std::map<std::pair<std::string, std::string>, int> texts;
    // Requests in call order, repeats included, as window and data set id. The overload that takes
    // a data object has no id to note and writes "<data>" instead.
    std::vector<std::pair<std::string, std::string>> openedAnyWay;
    // Empties the records only; the windows stay as they are. Call it just before the step to be
    // measured, so that writes made during set-up do not count.
    void clear() {
        texts.clear();
        openedAnyWay.clear();
    }
    // Uses find because operator[] would add an entry and is not available on a const map. A pair
    // that was never written gives 0.
    int textWrites(const std::string& id, const std::string& path) const {
        auto it = texts.find({id, path});
        return it == texts.end() ? 0 : it->second;
    }

    // The request is noted before it is passed on, so it is recorded whatever the real service
    // makes of it.
    void openAnyWay(const std::string& id, std::shared_ptr<DataModalWindow> data) override {
        openedAnyWay.push_back({id, "<data>"});
        inner_->openAnyWay(id, std::move(data));
    }
    void openAnyWay(const std::string& id, const std::string& dataId) override {
        openedAnyWay.push_back({id, dataId});
        inner_->openAnyWay(id, dataId);
    }
    // Queued requests, like those to tryOpen, are passed on without a record; openedAnyWay lists
    // calls to openAnyWay alone.
    void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data) override {
        inner_->putInQueue(id, std::move(data));
    }
    void putInQueue(const std::string& id, const std::string& dataId) override { inner_->putInQueue(id, dataId); }
    void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data,
                    std::shared_ptr<ICbOnOpenWindow> cb) override {
        inner_->putInQueue(id, std::move(data), std::move(cb));
    }
    void putInQueue(const std::string& id, const std::string& dataId, std::shared_ptr<ICbOnOpenWindow> cb) override {
        inner_->putInQueue(id, dataId, std::move(cb));
    }
    bool tryOpenInQueue() override { return inner_->tryOpenInQueue(); }
    void closeAll() override { inner_->closeAll(); }
    bool closeTop() override { return inner_->closeTop(); }
    bool tryOpen(const std::string& id, std::shared_ptr<DataModalWindow> data) override {
        return inner_->tryOpen(id, std::move(data));
    }
    bool tryOpen(const std::string& id, const std::string& dataId) override { return inner_->tryOpen(id, dataId); }
    void close(const std::string& id) override { inner_->close(id); }
    void initLayer(engine::Node* parent) override { inner_->initLayer(parent); }
    bool isPresented(const std::string& id) override { return inner_->isPresented(id); }
    bool isOpened(const std::string& id) override { return inner_->isOpened(id); }
    void addChildToNode(const std::string& id, const std::string& path, std::shared_ptr<engine::Node> child) override {
        inner_->addChildToNode(id, path, std::move(child));
    }
    void replaceAllChildWithNewNode(const std::string& id, const std::string& path,
                                    std::shared_ptr<engine::Node> child) override {
        inner_->replaceAllChildWithNewNode(id, path, std::move(child));
    }
    void loadTexturesToBtn(const std::string& id, const std::string& path, const std::string& normal,
                           const std::string& pressed) override {
        inner_->loadTexturesToBtn(id, path, normal, pressed);
    }
    void loadTextureToSprite(const std::string& id, const std::string& path, const std::string& texture) override {
        inner_->loadTextureToSprite(id, path, texture);
    }
    void setLocalZOrder(const std::string& id, const std::string& path, int z) override {
        inner_->setLocalZOrder(id, path, z);
    }
    void setCommandBeforeOpen(const std::string& id, std::shared_ptr<IStrategyBtn> command) override {
        inner_->setCommandBeforeOpen(id, std::move(command));
    }
    void setController(const std::string& id, std::shared_ptr<IModalController> controller) override {
        inner_->setController(id, std::move(controller));
    }
    void setCommandOnBtn(const std::string& id, const CallbackBtnData& data) override {
        inner_->setCommandOnBtn(id, data);
    }
    void loadDeferredText(const std::string& id, const std::string& path, const std::string& key) override {
        // The key is not compared with the previous one, so writing the same text twice counts as
        // 2. That is how a test notices a controller that rewrites an unchanged counter.
        ++texts[{id, path}];
        inner_->loadDeferredText(id, path, key);
    }
    // Scroll texts are not counted, so textWrites says nothing about them.
    void loadDeferredScrollText(const std::string& id, const std::string& listView, const std::string& key) override {
        inner_->loadDeferredScrollText(id, listView, key);
    }
    void setIsVisible(const std::string& id, const std::string& path, bool visible) override {
        inner_->setIsVisible(id, path, visible);
    }
    void addListener(const std::string& id, std::shared_ptr<IListenerModal> listener) override {
        inner_->addListener(id, std::move(listener));
    }
    void initLayer(const std::string& id, engine::Node* parent) override { inner_->initLayer(id, parent); }
    void sendRequestToModalController(const std::string& id, const std::string& request) override {
        inner_->sendRequestToModalController(id, request);
    }
    void setAudioEffectOnOpen(const std::string& id, const std::string& path) override {
        inner_->setAudioEffectOnOpen(id, path);
    }
    void setAudioEffectOnClose(const std::string& id, const std::string& path) override {
        inner_->setAudioEffectOnClose(id, path);
    }
    void playAnimation(const std::string& id, std::shared_ptr<IPlayerAnimationInModal> player) override {
        inner_->playAnimation(id, std::move(player));
    }
    bool isOpenedAny() override { return inner_->isOpenedAny(); }

private:
    // Shared ownership keeps the real service alive after the recorder has been registered in the
    // locator.
    std::shared_ptr<IServiceModalWindow> inner_;
};

// A null node and a node that is not a ui::Text both give the marker, because dynamic_cast of a
// null pointer is null. A comparison then fails with a readable value instead of crashing.
inline std::string textOf(engine::Node* n) {
    auto* text = dynamic_cast<engine::ui::Text*>(n);
    return text ? text->getString() : "<not a text>";
}

class WindowsFixture : public ::testing::Test {
protected:
    // The device language the pack is read in.
    virtual const char* language() const { return "en"; }

    // language() is called here and not in a constructor, so the override of a derived fixture
    // takes effect. The pack is not read yet: a test can still prepare files of its own before it
    // calls loadPack.
    void SetUp() override {
        memory_ = services_test::installMemoryStore();
        services_test::installManualClock();
        engine::Device::setLanguage(language());
        engine::headless::installBackends();
        audioEngine_ = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audioEngine_);
        director()->runWithScene(scene_);
    }

    void TearDown() override {
        // modals_ is null when a test never called loadPack. Closing can play a sound, so the
        // recording audio engine is uninstalled last.
        if (modals_) modals_->closeAll();
        engine::Plugins::resetAll();
        engine::Director::destroyInstance();
        engine::Audio::install(nullptr);
    }

    // Loads the pack (with `overlay` searched first when given), hands the
    // scene to the window service and wires the windows as a menu build does.
    void loadPack(const std::string& overlay = {}) {
        std::vector<std::string> roots;
        if (!overlay.empty()) roots.push_back(overlay);
        roots.push_back(LUMIVALE_PACK);
        // The paths must be in place before DataGame::Instance(), since the pack's files are found
        // through them.
        engine::FileUtils::getInstance().setSearchPaths(roots);
        DataGame::Instance();
        auto* locator = ServiceLocator::Instance();
        locator->registerService(std::shared_ptr<IAudioService>(std::make_shared<AudioServiceImpl>()));
        environment_ = std::make_shared<services_test::FakeEnvironment>();
        locator->registerService(std::shared_ptr<IServiceEnvironment>(environment_));
        // The recorder takes the service that the locator holds at this moment, then is registered
        // itself. The order matters: fetched after the registration, the inner service would be
        // the recorder.
        modals_ = std::make_shared<RecordingModals>(locator->getServiceModalsWindow());
        locator->registerService(std::shared_ptr<IServiceModalWindow>(modals_));
        user_ = locator->getUserService();
        buildMenu(scene_);
    }

    // What the menu does at every build of its scene.
    void buildMenu(const std::shared_ptr<engine::Scene>& scene) {
        modals_->initLayer(scene.get());
        ServiceLocator::Instance()->getInitializatorModalService()->initModalWindowById("");
    }

    static engine::Director* director() { return engine::Director::getInstance(); }
    // Steps the director by fixed frames, not by real time: frames(30) is half a second of game
    // time.
    static void frames(int n) {
        for (int i = 0; i < n; ++i) director()->step(1.f / 60.f);
    }

    std::shared_ptr<ModalLayer> window(const std::string& id) const {
        return CacheModalWindows::getInstance()->getWindow(id);
    }
    // Gives null when either the window or the node is missing. The raw pointer keeps nothing
    // alive, so look the node up again after a step that may rebuild the window's content.
    engine::Node* node(const std::string& id, const std::string& path) const {
        auto w = window(id);
        return w ? w->tryGetNodeFromName(path) : nullptr;
    }
    std::string text(const std::string& id, const std::string& path) const { return textOf(node(id, path)); }

    // A tap at the centre of a node, through the real touch dispatch.
    static void tap(engine::Node* n) {
        // A failed ASSERT leaves only this helper: the test is marked as failed, but its next
        // statements still run.
        ASSERT_NE(n, nullptr);
        const engine::Size s = n->getContentSize();
        // The centre is taken in the node's own coordinates and then converted, so scaling and
        // shifts of its parents count. A node of 100 by 40 is tapped at its local point (50, 20).
        const engine::Vec2 p = n->convertToWorldSpace({s.width / 2.f, s.height / 2.f});
        auto& events = director()->getEventDispatcher();
        // Both phases carry the same touch id and point, which makes them one tap without
        // movement. No frame runs here, so a test that waits for an animation or a scheduled
        // change calls frames afterwards.
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, p);
        events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, p);
    }
    void tap(const std::string& id, const std::string& path) { tap(node(id, path)); }

    // The effects played, without the empty ones windows play when they
    // have no open or close sound.
    std::vector<std::string> effects() const {
        std::vector<std::string> out;
        for (auto& path : audioEngine_->effectPaths())
            if (!path.empty()) out.push_back(path);
        return out;
    }
    int coins() const { return user_->getMonet(); }
    int crystals() const { return user_->getCountCurrencyByType(TypeCurrency::CRYSTALL); }
    // Sets the player's coins and crystals.
    void setMoney(int newCoins, int newCrystals) {
        // The service takes changes, not totals, so the difference to the present balance is
        // added: with 50 coins and 200 wanted that is 150, with 0 wanted it is -50.
        user_->addMonet(newCoins - coins(), false);
        user_->addCountCurrencyByType(TypeCurrency::CRYSTALL, newCrystals - crystals(), false);
    }

    std::shared_ptr<engine::MemorySettingsStore> memory_;
    // Created with the fixture object, before SetUp runs. GoogleTest builds a new fixture for each
    // test, so scenes are not shared between tests.
    std::shared_ptr<engine::Scene> scene_ = engine::Scene::create();
    std::shared_ptr<engine::RecordingAudioEngine> audioEngine_;
    std::shared_ptr<services_test::FakeEnvironment> environment_;
    std::shared_ptr<RecordingModals> modals_;
    std::shared_ptr<IUserService> user_;
};

}  // namespace windowstest
