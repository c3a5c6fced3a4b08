/*
 * Implements the modal window interface with empty bodies, so code that asks for windows can run
 * without a window system. Commands do nothing, and the methods that return bool answer false,
 * which keeps the answers consistent: nothing opens, so nothing is reported open or closed. No
 * state is kept, so a request leaves no trace for a later query.
 */
#pragma once

// A window service that accepts every request and shows nothing, for tests
// and benchmarks whose subject is not the windows. Derive and override the
// operations you want to watch.

#include <memory>
#include <string>

#include "core/IServiceModalWindow.h"

namespace test_support {

// With no state or constructor arguments, one instance can serve many callers. A derived class
// that overrides one overload of a name hides the others for calls made through the derived type,
// though not through the interface.
class IgnoringModalWindows : public IServiceModalWindow {
public:
    void openAnyWay(const std::string&, std::shared_ptr<DataModalWindow>) override {}
    void openAnyWay(const std::string&, const std::string&) override {}
    void putInQueue(const std::string&, std::shared_ptr<DataModalWindow>) override {}
    void putInQueue(const std::string&, const std::string&) override {}
    // The callback is dropped uncalled, so work that waits for the window to open does not start.
    void putInQueue(const std::string&, std::shared_ptr<DataModalWindow>, std::shared_ptr<ICbOnOpenWindow>) override {}
    void putInQueue(const std::string&, const std::string&, std::shared_ptr<ICbOnOpenWindow>) override {}
    // False at once, so a loop that opens queued windows until none is left ends on its first
    // call.
    bool tryOpenInQueue() override { return false; }
    void closeAll() override {}
    bool closeTop() override { return false; }
    // Callers are told that nothing opened. An override returning true usually needs isOpened()
    // and isOpenedAny() to agree.
    bool tryOpen(const std::string&, std::shared_ptr<DataModalWindow>) override { return false; }
    bool tryOpen(const std::string&, const std::string&) override { return false; }
    void close(const std::string&) override {}
    void initLayer(engine::Node*) override {}
    bool isPresented(const std::string&) override { return false; }
    bool isOpened(const std::string&) override { return false; }
    // The node is not kept, so it is destroyed after the call unless the caller holds another
    // share.
    void addChildToNode(const std::string&, const std::string&, std::shared_ptr<engine::Node>) override {}
    void replaceAllChildWithNewNode(const std::string&, const std::string&, std::shared_ptr<engine::Node>) override {}
    void loadTexturesToBtn(const std::string&, const std::string&, const std::string&, const std::string&) override {}
    void loadTextureToSprite(const std::string&, const std::string&, const std::string&) override {}
    void setLocalZOrder(const std::string&, const std::string&, int) override {}
    void setCommandBeforeOpen(const std::string&, std::shared_ptr<IStrategyBtn>) override {}
    void setController(const std::string&, std::shared_ptr<IModalController>) override {}
    void setCommandOnBtn(const std::string&, const CallbackBtnData&) override {}
    void loadDeferredText(const std::string&, const std::string&, const std::string&) override {}
    void loadDeferredScrollText(const std::string&, const std::string&, const std::string&) override {}
    void setIsVisible(const std::string&, const std::string&, bool) override {}
    void addListener(const std::string&, std::shared_ptr<IListenerModal>) override {}
    void initLayer(const std::string&, engine::Node*) override {}
    void sendRequestToModalController(const std::string&, const std::string&) override {}
    void setAudioEffectOnOpen(const std::string&, const std::string&) override {}
    void setAudioEffectOnClose(const std::string&, const std::string&) override {}
    void playAnimation(const std::string&, std::shared_ptr<IPlayerAnimationInModal>) override {}
    bool isOpenedAny() override { return false; }
};

}  // namespace test_support
