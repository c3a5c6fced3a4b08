/*
 * Lets callers drive modal windows by string id, without holding the windows themselves. Some
 * methods wire a window with its controller, commands, texts and sounds; others open, queue, close
 * or query windows. Opening and queueing accept either ready data or the id of a data set, which
 * dataById turns into data. The methods that wire a window return nothing, so a mistyped id goes
 * unnoticed there.
 */
#pragma once

#include "windows/DataInitModal.h"
#include "core/IServiceModalWindow.h"

// The modal window service. It keeps no state of its own: the windows and
// the queue live in CacheModalWindows, which its constructor fills.
class ServiceModalWindowsImpl final : public IServiceModalWindow {
public:
    // Fills shared state, not this object: constructing a second service runs the cache's init
    // again for the first one too.
    explicit ServiceModalWindowsImpl(const InitDataServiceModals& windows);

    void openAnyWay(const std::string& id, std::shared_ptr<DataModalWindow> data) override;
    // dataId names a data set, not a window; both parameters are plain strings, so swapping them
    // still compiles.
    void openAnyWay(const std::string& id, const std::string& dataId) override;
    void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data) override;
    void putInQueue(const std::string& id, const std::string& dataId) override;
    void putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data,
                    std::shared_ptr<ICbOnOpenWindow> callback) override;
    // Same as the overload above once dataById has built the data; callback may be null.
    void putInQueue(const std::string& id, const std::string& dataId,
                    std::shared_ptr<ICbOnOpenWindow> callback) override;
    bool tryOpenInQueue() override;
    void closeAll() override;
    bool closeTop() override;
    // The bool is the cache's answer, passed on unchanged.
    bool tryOpen(const std::string& id, std::shared_ptr<DataModalWindow> data) override;
    bool tryOpen(const std::string& id, const std::string& dataId) override;
    void close(const std::string& id) override;
    // The parent is a raw pointer that this class passes on without keeping or owning it.
    void initLayer(engine::Node* parent) override;
    bool isPresented(const std::string& id) override;
    bool isOpened(const std::string& id) override;
    void addChildToNode(const std::string& id, const std::string& path,
                        std::shared_ptr<engine::Node> child) override;
    void replaceAllChildWithNewNode(const std::string& id, const std::string& path,
                                    std::shared_ptr<engine::Node> child) override;
    void loadTexturesToBtn(const std::string& id, const std::string& path, const std::string& normal,
                           const std::string& pressed) override;
    void loadTextureToSprite(const std::string& id, const std::string& path, const std::string& texture) override;
    void setLocalZOrder(const std::string& id, const std::string& path, int z) override;
    void setCommandBeforeOpen(const std::string& id, std::shared_ptr<IStrategyBtn> command) override;
    void setController(const std::string& id, std::shared_ptr<IModalController> controller) override;
    // Does nothing for an unknown window id, so the button then stays without this command.
    void setCommandOnBtn(const std::string& id, const CallbackBtnData& data) override;
    void loadDeferredText(const std::string& id, const std::string& path, const std::string& key) override;
    void loadDeferredScrollText(const std::string& id, const std::string& listView, const std::string& key) override;
    void setIsVisible(const std::string& id, const std::string& path, bool visible) override;
    void addListener(const std::string& id, std::shared_ptr<IListenerModal> listener) override;
    void initLayer(const std::string& id, engine::Node* parent) override;
    void sendRequestToModalController(const std::string& id, const std::string& request) override;
    void setAudioEffectOnOpen(const std::string& id, const std::string& path) override;
    void setAudioEffectOnClose(const std::string& id, const std::string& path) override;
    void playAnimation(const std::string& id, std::shared_ptr<IPlayerAnimationInModal> player) override;
    bool isOpenedAny() override;
    void fitOpenWindowsToScreen() override;

private:
    // The data set of that id from the data-set service, wrapped for opening.
    static std::shared_ptr<DataModalWindow> dataById(const std::string& dataId);
};
