/*
 * Keeps the application's current status and carries out the move between scenes. goMenu and
 * goGame only record the status, while changeScene swaps the scene without touching it, so a full
 * move needs both. Commands deferred under one status wait in the other's queue until
 * runDeferredCommand is called there.
 */
#include "services/ControllerApp.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "services/PendingAwards.h"
#include "services/PlayerSettings.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scene/Scene.h"
#include "core/IServiceModalWindow.h"
#include "core/IStrategyBtn.h"

ControllerApp* ControllerApp::getInstance() {
    static ControllerApp instance;
    return &instance;
}

std::shared_ptr<engine::Scene> ControllerApp::makeMenuScene() const {
    if (ENGINE_FAIL_IF(!makers_.menu, "no menu scene registered; call setSceneMakers at launch")) return nullptr;
    return makers_.menu();
}

std::shared_ptr<engine::Scene> ControllerApp::makeGameScene() const {
    if (ENGINE_FAIL_IF(!makers_.game, "no game scene registered; call setSceneMakers at launch")) return nullptr;
    return makers_.game();
}

void ControllerApp::goMenu() { status_ = StatusApp::MENU; }

void ControllerApp::goGame(const std::string& id) {
    idLocation_ = id;
    playMode_ = PlayerSettings::session()->getMode();
    status_ = StatusApp::GAME;
}

void ControllerApp::changeScene(std::shared_ptr<engine::Scene> scene) {
    // Refused before anything is stopped, so a null scene leaves the music, actions and windows as
    // they were.
    if (ENGINE_FAIL_IF(!scene, "changeScene without a scene; the running one stays")) return;
    auto* locator = ServiceLocator::Instance();
    if (auto audio = locator->getServiceAudio()) audio->stop();
    auto* director = engine::Director::getInstance();
    if (auto* running = director->getRunningScene()) {
        running->stopAllActions();
        running->unscheduleAllCallbacks();
    }
    if (auto modals = locator->getServiceModalsWindow()) modals->closeAll();
    director->replaceScene(std::move(scene));
}

void ControllerApp::addDeferedCommand(std::shared_ptr<IStrategyBtn> command) {
    // The target depends on the status at the time of the call: a command added after goMenu()
    // waits for the next game.
    const StatusApp target = status_ == StatusApp::GAME ? StatusApp::MENU : StatusApp::GAME;
    deferred_[target].push_back(std::move(command));
}

void ControllerApp::runDeferredCommand() {
    // Copied once, so a command that changes the status does not switch the queue being drained.
    const StatusApp status = status_;
    if (status == StatusApp::MENU) PendingAwards::showWindowsWithoutAPromise();
    auto& queue = deferred_[status];
    while (!queue.empty()) {
        // Taken off the queue before it runs, so a nested call cannot run it again. Commands added
        // to this same queue meanwhile run in this loop too.
        auto command = std::move(queue.front());
        queue.pop_front();
        if (command) command->onPressEnded();
    }
}

size_t ControllerApp::getCountDeferred(StatusApp status) const {
    auto it = deferred_.find(status);
    return it == deferred_.end() ? 0 : it->second.size();
}
