/*
 * Turns calls that name a window by string id into calls on the shared CacheModalWindows or on one
 * ModalLayer. Opening, queueing, closing the top or all windows, and questions about what is open
 * go to the cache. Calls that change a single window go through withWindow, which looks the id up
 * first. Overloads that take a data id build the data with dataById and then follow the same path
 * as those given ready data. The constructor hands the window list to the cache, so it has to run
 * before windows are looked up by id.
 */
#include "windows/ServiceModalWindowsImpl.h"

#include "core/ServiceLocator.h"
#include "windows/CacheModalWindows.h"
#include "core/CallbackBtnData.h"
#include "core/DataModalWindow.h"
#include "core/IServiceDefaultModalData.h"
#include "windows/ModalLayer.h"

namespace {
// Fetched again at each call instead of being kept in a member, so every service object works on
// the same windows. The result is dereferenced unchecked: getInstance must not return null.
CacheModalWindows& cache() { return *CacheModalWindows::getInstance(); }

// Runs fn on the window when the id is known; unknown ids do nothing.
template <typename Fn>
void withWindow(const std::string& id, Fn fn) {
    // fn runs here, before withWindow returns, which is why the callers below may capture their
    // arguments by reference. If fn were stored and run later, those references would dangle.
    if (auto window = cache().getWindow(id)) fn(*window);
}
}  // namespace

ServiceModalWindowsImpl::ServiceModalWindowsImpl(const InitDataServiceModals& windows) { cache().init(windows); }

// Never returns null: without a data-set service the wrapper holds a default-built DataModals, so
// a window can still be asked to open. Each call makes a new wrapper, so two openings with the
// same data id do not share one.
std::shared_ptr<DataModalWindow> ServiceModalWindowsImpl::dataById(const std::string& dataId) {
    auto service = ServiceLocator::Instance()->getServiceDefaultData();
    return std::make_shared<DataModalWindow>(service ? service->getDataModalsById(dataId) : DataModals{});
}

// Mind the names: this goes to the cache's tryOpen, while the service's own tryOpen goes to
// tryOpenAlone. Nothing is returned, so the caller does not learn how the request ended.
void ServiceModalWindowsImpl::openAnyWay(const std::string& id, std::shared_ptr<DataModalWindow> data) {
    cache().tryOpen(id, data);
}

void ServiceModalWindowsImpl::openAnyWay(const std::string& id, const std::string& dataId) {
    cache().tryOpen(id, dataById(dataId));
}

void ServiceModalWindowsImpl::putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data) {
    cache().putInQueue(id, data, nullptr);
}

// The data set is fetched now, while queueing, and not when the window's turn comes.
void ServiceModalWindowsImpl::putInQueue(const std::string& id, const std::string& dataId) {
    cache().putInQueue(id, dataById(dataId), nullptr);
}

// The overloads without a callback pass nullptr in its place, so a queue entry may carry no
// callback.
void ServiceModalWindowsImpl::putInQueue(const std::string& id, std::shared_ptr<DataModalWindow> data,
                                         std::shared_ptr<ICbOnOpenWindow> callback) {
    cache().putInQueue(id, data, callback);
}

void ServiceModalWindowsImpl::putInQueue(const std::string& id, const std::string& dataId,
                                         std::shared_ptr<ICbOnOpenWindow> callback) {
    cache().putInQueue(id, dataById(dataId), callback);
}

bool ServiceModalWindowsImpl::tryOpenInQueue() { return cache().tryOpenInQueue(); }

void ServiceModalWindowsImpl::closeAll() { cache().closeAll(); }

bool ServiceModalWindowsImpl::closeTop() { return cache().closeTop(); }

// Takes the cache's tryOpenAlone route and hands its answer back, unlike openAnyWay; exchanging
// the two changes both the route and what the caller can find out.
bool ServiceModalWindowsImpl::tryOpen(const std::string& id, std::shared_ptr<DataModalWindow> data) {
    return cache().tryOpenAlone(id, data);
}

bool ServiceModalWindowsImpl::tryOpen(const std::string& id, const std::string& dataId) {
    return cache().tryOpenAlone(id, dataById(dataId));
}

// Speaks to the window directly, where closeTop and closeAll go through the cache. An id that is
// not known closes nothing and gives no sign of it.
void ServiceModalWindowsImpl::close(const std::string& id) {
    withWindow(id, [](ModalLayer& w) { w.close(); });
}

void ServiceModalWindowsImpl::initLayer(engine::Node* parent) { cache().initLayer(parent); }

bool ServiceModalWindowsImpl::isPresented(const std::string& id) { return cache().isPresented(id); }

bool ServiceModalWindowsImpl::isOpened(const std::string& id) { return cache().isOpened(id); }

void ServiceModalWindowsImpl::addChildToNode(const std::string& id, const std::string& path,
                                             std::shared_ptr<engine::Node> child) {
    withWindow(id, [&](ModalLayer& w) { w.addChildToNode(path, child); });
}

void ServiceModalWindowsImpl::replaceAllChildWithNewNode(const std::string& id, const std::string& path,
                                                         std::shared_ptr<engine::Node> child) {
    withWindow(id, [&](ModalLayer& w) { w.replaceAllChildWithNewNode(path, child); });
}

void ServiceModalWindowsImpl::loadTexturesToBtn(const std::string& id, const std::string& path,
                                                const std::string& normal, const std::string& pressed) {
    withWindow(id, [&](ModalLayer& w) { w.loadTexturesToBtn(path, normal, pressed); });
}

void ServiceModalWindowsImpl::loadTextureToSprite(const std::string& id, const std::string& path,
                                                  const std::string& texture) {
    withWindow(id, [&](ModalLayer& w) { w.loadTextureToSprite(path, texture); });
}

void ServiceModalWindowsImpl::setLocalZOrder(const std::string& id, const std::string& path, int z) {
    withWindow(id, [&](ModalLayer& w) { w.loadLocalZOrder(path, z); });
}

void ServiceModalWindowsImpl::setCommandBeforeOpen(const std::string& id,
                                                   std::shared_ptr<IStrategyBtn> command) {
    withWindow(id, [&](ModalLayer& w) { w.setStrategyRunBefore(command); });
}

void ServiceModalWindowsImpl::setController(const std::string& id,
                                            std::shared_ptr<IModalController> controller) {
    withWindow(id, [&](ModalLayer& w) { w.setController(controller); });
}

// Splits the pair: data.path selects the button inside the window and data.item is what gets
// attached to it.
void ServiceModalWindowsImpl::setCommandOnBtn(const std::string& id, const CallbackBtnData& data) {
    withWindow(id, [&](ModalLayer& w) { w.setCallBackOnBtn(data.path, data.item); });
}

// Hands the key over as it is; no text is looked up at this point.
void ServiceModalWindowsImpl::loadDeferredText(const std::string& id, const std::string& path,
                                               const std::string& key) {
    withWindow(id, [&](ModalLayer& w) { w.setTxtOnText(path, key); });
}

void ServiceModalWindowsImpl::loadDeferredScrollText(const std::string& id, const std::string& listView,
                                                     const std::string& key) {
    withWindow(id, [&](ModalLayer& w) { w.setTxtInScrollToText(listView, key); });
}

void ServiceModalWindowsImpl::setIsVisible(const std::string& id, const std::string& path, bool visible) {
    withWindow(id, [&](ModalLayer& w) { w.setDefferedIsVisible(path, visible); });
}

void ServiceModalWindowsImpl::addListener(const std::string& id, std::shared_ptr<IListenerModal> listener) {
    withWindow(id, [&](ModalLayer& w) { w.addListener(listener); });
}

// Concerns the one window with this id, through its createLayer; the overload without an id leaves
// the work to the cache.
void ServiceModalWindowsImpl::initLayer(const std::string& id, engine::Node* parent) {
    withWindow(id, [&](ModalLayer& w) { w.createLayer(parent); });
}

// The request string reaches the window's controller unread. As nothing comes back, a sender
// cannot tell an unknown id from a handled request.
void ServiceModalWindowsImpl::sendRequestToModalController(const std::string& id, const std::string& request) {
    withWindow(id, [&](ModalLayer& w) { w.sendRequestToController(request); });
}

void ServiceModalWindowsImpl::setAudioEffectOnOpen(const std::string& id, const std::string& path) {
    withWindow(id, [&](ModalLayer& w) { w.loadAudioEffectOnOpen(path); });
}

void ServiceModalWindowsImpl::setAudioEffectOnClose(const std::string& id, const std::string& path) {
    withWindow(id, [&](ModalLayer& w) { w.loadAudioEffectOnClose(path); });
}

void ServiceModalWindowsImpl::playAnimation(const std::string& id,
                                            std::shared_ptr<IPlayerAnimationInModal> player) {
    withWindow(id, [&](ModalLayer& w) { w.tryPlayAnimation(player); });
}

bool ServiceModalWindowsImpl::isOpenedAny() { return cache().isOpenedAny(); }

void ServiceModalWindowsImpl::fitOpenWindowsToScreen() { cache().fitOpenWindowsToScreen(); }
