#pragma once

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "windows/DataInitModal.h"
#include "windows/ObjectInQueue.h"

namespace engine {
class Node;
}

class ModalLayer;

// The one set of window objects of the process and the queue of requests
// waiting for the open window to close.
class CacheModalWindows {
public:
    static CacheModalWindows* getInstance();
    CacheModalWindows(const CacheModalWindows&) = delete;
    CacheModalWindows& operator=(const CacheModalWindows&) = delete;

    // Builds a window for every entry, in ascending id order; an id already
    // present gets a new window object.
    void init(const InitDataServiceModals& data);

    std::shared_ptr<ModalLayer> getWindow(const std::string& id) const;
    bool isPresented(const std::string& id) const;
    bool isOpened(const std::string& id) const;
    bool isOpenedAny() const;

    // Writes the data into the window's standing content and opens it,
    // whatever else is open; an open window keeps its layout. Whether the id
    // is known.
    bool tryOpen(const std::string& id, const std::shared_ptr<DataModalWindow>& data);
    // As tryOpen, but false at once while any window is open: the one-window
    // rule that the queue keeps.
    bool tryOpenAlone(const std::string& id, const std::shared_ptr<DataModalWindow>& data);
    // Opens now when possible (running the callback), else waits in line.
    void putInQueue(const std::string& id, const std::shared_ptr<DataModalWindow>& data,
                    const std::shared_ptr<ICbOnOpenWindow>& callback);
    // Takes the oldest request when no window is open; whether one was taken.
    bool tryOpenInQueue();
    size_t queueSize() const { return queue_.size(); }
    // For scripted runs and bug reports: the open windows in ascending id
    // order, and the waiting requests oldest first.
    std::vector<std::string> getOpenedIds() const;
    std::vector<std::string> getQueuedIds() const;

    // Close every window, in ascending id order, without animations: these
    // are called when the scene the windows live in is going away.
    void closeAll();
    // Closes the open window that opened last, as its own close would (the
    // next queued request follows). False when no window is open.
    bool closeTop();
    void initLayer(engine::Node* parent);
    // Every open window fitted to the screen again (after a resize).
    void fitOpenWindowsToScreen();

private:
    CacheModalWindows() = default;

    // Ids in the order their windows last opened, latest last.
    std::vector<std::string> openOrder_;

    std::deque<ObjectInQueue> queue_;
    std::map<std::string, std::shared_ptr<ModalLayer>> windows_;
};
