#pragma once

#include <cstddef>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

// Listeners held weakly, told in registration order.
//
// A walk (`forEach`) reaches every listener registered at its start exactly
// once, even when a listener registers or removes others (or itself) while
// it is being told: a removal during a walk leaves an empty slot instead of
// shifting the ones that follow, and the slots are compacted when the
// outermost walk ends. One removed before its turn is not told. A listener registered during a walk is reached by
// that same walk, after the others. A listener that has gone (its last
// owner released it) is skipped and its slot pruned.
//
// Registering the same listener twice is a mistake that is logged and
// otherwise ignored: it would be told every change twice.
template <typename T>
class ListenerList {
public:
    // False (logged) for a null listener or one already registered.
    bool add(const std::shared_ptr<T>& listener) {
        if (ENGINE_FAIL_IF(!listener, "null listener not registered; pass a live object")) return false;
        if (ENGINE_FAIL_IF(contains(listener.get()),
                           "listener %p is already registered and is not added again; "
                           "register it once (remove() it first to move it to the end)",
                           static_cast<const void*>(listener.get())))
            return false;
        if (walking_ == 0) prune();
        entries_.push_back(listener);
        return true;
    }

    // Drops the listener (no-op when it is not registered).
    void remove(const T* listener) {
        if (!listener) return;
        for (auto& entry : entries_) {
            if (!entry.expired() && entry.lock().get() == listener) {
                entry.reset();
            }
        }
        if (walking_ == 0) prune();
    }
    void remove(const std::shared_ptr<T>& listener) { remove(listener.get()); }

    void clear() {
        for (auto& entry : entries_) entry.reset();
        if (walking_ == 0) prune();
    }

    bool contains(const T* listener) const {
        if (!listener) return false;
        for (const auto& entry : entries_)
            if (entry.lock().get() == listener) return true;
        return false;
    }

    // Listeners still alive and registered.
    size_t size() const {
        size_t n = 0;
        for (const auto& entry : entries_)
            if (!entry.expired()) ++n;
        return n;
    }
    bool empty() const { return size() == 0; }

    // Calls `fn(T&)` on each listener; see the class comment for what a walk
    // reaches when the list changes under it. Walks may nest.
    template <typename Fn>
    void forEach(Fn&& fn) {
        ++walking_;
        struct EndOfWalk {
            ListenerList* list;
            ~EndOfWalk() {
                if (--list->walking_ == 0) list->prune();
            }
        } end{this};
        // By index and to the current end: growth may move the storage, and
        // what is added during the walk is reached in it.
        for (size_t i = 0; i < entries_.size(); ++i) {
            std::shared_ptr<T> listener = entries_[i].lock();
            if (listener) fn(*listener);
        }
    }

private:
    void prune() {
        std::erase_if(entries_, [](const std::weak_ptr<T>& entry) { return entry.expired(); });
    }

    std::vector<std::weak_ptr<T>> entries_;
    int walking_ = 0;
};

}  // namespace engine
