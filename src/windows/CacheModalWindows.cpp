/*
 * Keeps one window object per id, writes a request's data into it and opens it, and holds requests
 * back while another window is open. tryOpen does the writing and opening; tryOpenAlone puts the
 * one-window check in front, and both queue methods go through tryOpenAlone. init has to fill
 * windows_ before an id can be opened. openOrder_ may hold ids of windows closed since, so
 * closeTop prunes it before use.
 */
#include "windows/CacheModalWindows.h"

#include "windows/FactoryModal.h"
#include "windows/ModalLayer.h"
#include "windows/NullCbOnOpenWindow.h"

CacheModalWindows* CacheModalWindows::getInstance() {
    static CacheModalWindows instance;
    return &instance;
}

void CacheModalWindows::init(const InitDataServiceModals& data) {
    for (const auto& [id, entry] : data) {
        auto window = FactoryModal::getModal(entry);
        window->setWindowId(id);
        windows_[id] = std::move(window);
    }
}

std::shared_ptr<ModalLayer> CacheModalWindows::getWindow(const std::string& id) const {
    auto it = windows_.find(id);
    return it == windows_.end() ? nullptr : it->second;
}

bool CacheModalWindows::isPresented(const std::string& id) const { return windows_.count(id) != 0; }

bool CacheModalWindows::isOpened(const std::string& id) const {
    auto window = getWindow(id);
    return window && window->isOpen();
}

bool CacheModalWindows::isOpenedAny() const {
    for (const auto& [id, window] : windows_)
        if (window->isOpen()) return true;
    return false;
}

std::vector<std::string> CacheModalWindows::getOpenedIds() const {
    std::vector<std::string> ids;
    for (const auto& [id, window] : windows_)
        if (window->isOpen()) ids.push_back(id);
    return ids;
}

std::vector<std::string> CacheModalWindows::getQueuedIds() const {
    std::vector<std::string> ids;
    for (const auto& request : queue_) ids.push_back(request.id);
    return ids;
}

bool CacheModalWindows::tryOpen(const std::string& id, const std::shared_ptr<DataModalWindow>& data) {
    auto window = getWindow(id);
    if (!window) return false;
    // Null data opens the window with the content it already has. Empty textures and keys are
    // skipped below for the same effect: the earlier picture or text stays.
    if (data) {
        for (const auto& btn : data->getButtons()) window->setCallBackOnBtn(btn.path, btn.item);
        for (const auto& sprite : data->getSprites())
            if (!sprite.texture.empty()) window->setSpriteNodeNameToTexturePath(sprite.path, sprite.texture);
        for (const auto& text : data->getTexts())
            if (!text.key.empty()) window->setTxtOnText(text.path, text.key);
        for (const auto& scroll : data->getScrolls())
            if (!scroll.key.empty()) window->setTxtInScrollToText(scroll.listView, scroll.key);
        window->setAnimatedNode(data->getAnimatedNode());
        window->setSwallowTouch(data->isSwallow());
    }
    // Read before open(), so that a window already open keeps its place in openOrder_. With A and
    // then B open, tryOpen on A leaves the order A, B, and closeTop still closes B.
    const bool wasOpen = window->isOpen();
    window->open();
    if (!wasOpen && window->isOpen()) {
        std::erase(openOrder_, id);
        openOrder_.push_back(id);
    }
    return true;
}

bool CacheModalWindows::tryOpenAlone(const std::string& id, const std::shared_ptr<DataModalWindow>& data) {
    if (isOpenedAny()) return false;
    return tryOpen(id, data);
}

void CacheModalWindows::putInQueue(const std::string& id, const std::shared_ptr<DataModalWindow>& data,
                                   const std::shared_ptr<ICbOnOpenWindow>& callback) {
    if (tryOpenAlone(id, data)) {
        if (callback) callback->onOpen();
        return;
    }
    // An unknown id lands here too, since tryOpenAlone returns false for it. The null object lets
    // tryOpenInQueue call the callback without a check.
    queue_.push_back(ObjectInQueue{data, id, callback ? callback : std::make_shared<NullCbOnOpenWindow>()});
}

bool CacheModalWindows::tryOpenInQueue() {
    if (queue_.empty() || isOpenedAny()) return false;
    // Taken off the queue before opening, so code that re-enters the queue from the opening or the
    // callback does not meet this request again.
    ObjectInQueue next = std::move(queue_.front());
    queue_.pop_front();
    // A request whose id is unknown is dropped here without its callback, and still counts as
    // taken.
    if (tryOpenAlone(next.id, next.data)) next.callback->onOpen();
    return true;
}

void CacheModalWindows::fitOpenWindowsToScreen() {
    for (const auto& [id, window] : windows_)
        if (window->isOpen()) window->fitToScreen();
}

void CacheModalWindows::closeAll() {
    // Closing may open the next queued request, which can re-enter here
    // through its own commands: walk a snapshot.
    auto windows = windows_;
    for (const auto& [id, window] : windows) window->closeImmediately();
}

bool CacheModalWindows::closeTop() {
    std::erase_if(openOrder_, [this](const std::string& id) { return !isOpened(id); });
    std::shared_ptr<ModalLayer> top = openOrder_.empty() ? nullptr : getWindow(openOrder_.back());
    // A window opened some other way than through here: the last one open.
    if (!top)
        for (const auto& [id, window] : windows_)
            if (window->isOpen()) top = window;
    if (!top) return false;
    top->close();
    return true;
}

void CacheModalWindows::initLayer(engine::Node* parent) {
    // A copy for the same reason as in closeAll. Each window is closed before it gets a layer
    // under the new parent.
    auto windows = windows_;
    for (const auto& [id, window] : windows) {
        window->closeImmediately();
        window->createLayer(parent);
    }
}
