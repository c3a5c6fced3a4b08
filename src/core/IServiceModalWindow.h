#pragma once

#include <memory>
#include <string>

namespace engine {
class Node;
}

class DataModalWindow;
struct CallbackBtnData;
class ICbOnOpenWindow;
class IListenerModal;
class IModalController;
class IPlayerAnimationInModal;
class IStrategyBtn;

// The modal windows: one object per window id for the whole process, at
// most one window open at a time, further requests queued first in first
// out. Operations on an unknown window id do nothing (and return false),
// except that putInQueue still queues the request, dropped at its turn.
class IServiceModalWindow {
public:
    virtual ~IServiceModalWindow() = default;

    // Fill and open even if another window is open.
    virtual void openAnyWay(const std::string& id, std::shared_ptr<DataModalWindow> data) = 0;
    virtual void openAnyWay(const std::string& id, const std::string& dataId) = 0;
    // Open now if no window is open, else queue.
    virtual void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data) = 0;
    virtual void putInQueue(const std::string& id, const std::string& dataId) = 0;
    // The callback runs when the window actually opens.
    virtual void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data,
                            std::shared_ptr<ICbOnOpenWindow> callback) = 0;
    virtual void putInQueue(const std::string& id, const std::string& dataId,
                            std::shared_ptr<ICbOnOpenWindow> callback) = 0;
    // Opens the oldest queued request if no window is open.
    virtual bool tryOpenInQueue() = 0;
    virtual void closeAll() = 0;
    // Closes the window opened last of those open (the one on top); the
    // next queued request opens in its turn. False when none is open.
    virtual bool closeTop() = 0;
    // False when any window is open; else fills and opens the window.
    virtual bool tryOpen(const std::string& id, std::shared_ptr<DataModalWindow> data) = 0;
    virtual bool tryOpen(const std::string& id, const std::string& dataId) = 0;
    virtual void close(const std::string& id) = 0;
    virtual void initLayer(engine::Node* parent) = 0;
    virtual bool isPresented(const std::string& id) = 0;
    virtual bool isOpened(const std::string& id) = 0;
    // Applied at once on an open window, else at its next opening.
    virtual void addChildToNode(const std::string& id, const std::string& path, std::shared_ptr<engine::Node> child) = 0;
    virtual void replaceAllChildWithNewNode(const std::string& id, const std::string& path,
                                            std::shared_ptr<engine::Node> child) = 0;
    virtual void loadTexturesToBtn(const std::string& id, const std::string& path, const std::string& normal,
                                   const std::string& pressed) = 0;
    virtual void loadTextureToSprite(const std::string& id, const std::string& path, const std::string& texture) = 0;
    virtual void setLocalZOrder(const std::string& id, const std::string& path, int zOrder) = 0;
    virtual void setCommandBeforeOpen(const std::string& id, std::shared_ptr<IStrategyBtn> command) = 0;
    virtual void setController(const std::string& id, std::shared_ptr<IModalController> controller) = 0;
    virtual void setCommandOnBtn(const std::string& id, const CallbackBtnData& data) = 0;
    virtual void loadDeferredText(const std::string& id, const std::string& path, const std::string& key) = 0;
    virtual void loadDeferredScrollText(const std::string& id, const std::string& listView,
                                        const std::string& key) = 0;
    virtual void setIsVisible(const std::string& id, const std::string& path, bool visible) = 0;
    virtual void addListener(const std::string& id, std::shared_ptr<IListenerModal> listener) = 0;
    virtual void initLayer(const std::string& id, engine::Node* parent) = 0;
    virtual void sendRequestToModalController(const std::string& id, const std::string& request) = 0;
    virtual void setAudioEffectOnOpen(const std::string& id, const std::string& path) = 0;
    virtual void setAudioEffectOnClose(const std::string& id, const std::string& path) = 0;
    virtual void playAnimation(const std::string& id, std::shared_ptr<IPlayerAnimationInModal> player) = 0;
    virtual bool isOpenedAny() = 0;
    // After a resize: every open window fitted to the new screen. A service
    // that shows no windows has nothing to fit.
    virtual void fitOpenWindowsToScreen() {}
};
