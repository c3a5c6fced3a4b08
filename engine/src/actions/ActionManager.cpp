/*
 * Owns the running actions, grouped in one element per node, and advances them once per update.
 * Callbacks may add or remove actions during update(), so the lists keep their layout while
 * updating_ is set: new nodes go to added_, and removed actions leave null slots. Once the walk is
 * over, sweep() drops null slots and empty elements, and added_ is merged into elements_. Outside
 * update(), removals sweep at once.
 */
#include "engine/actions/ActionManager.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine {

ActionManager::ActionManager() {
    elements_.reserve(64);
    added_.reserve(16);
}

ActionManager::Element* ActionManager::find(const Node* target) {
    for (auto& e : elements_)
        if (e.target == target) return &e;
    for (auto& e : added_)
        if (e.target == target) return &e;
    return nullptr;
}

const ActionManager::Element* ActionManager::find(const Node* target) const {
    return const_cast<ActionManager*>(this)->find(target);
}

// The paused argument counts only when the node has no element yet; otherwise the element keeps
// its current state. An action added during update() to a node already in elements_ can still run
// in that frame, while one for a new node waits for the next.
Action* ActionManager::addAction(ActionPtr action, Node* target, bool paused) {
    if (!action || !target) return nullptr;
    Element* el = find(target);
    if (!el) {
        auto& list = updating_ ? added_ : elements_;
        list.push_back(Element{target, {}, paused});
        el = &list.back();
    }
    // Taken before the move empties action; the caller gets this pointer without ownership.
    Action* raw = action.get();
    el->actions.push_back(std::move(action));
    raw->startWithTarget(target);
    return raw;
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Element* el = find(target);
    if (!el) return;
    for (auto& a : el->actions) {
        if (!a) continue;
        ActionPtr keep = std::move(a);  // null the slot first: stop() may re-enter
        keep->stop();
    }
    // Makes update() leave this element and marks it for sweep().
    el->target = nullptr;
    needsSweep_ = true;
    if (!updating_) sweep();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    for (auto* list : {&elements_, &added_})
        for (auto& el : *list)
            for (auto& a : el.actions)
                if (a.get() == action) {
                    ActionPtr keep = std::move(a);
                    keep->stop();
                    needsSweep_ = true;
                    if (!updating_) sweep();
                    return;
                }
}

// Stops only the first action found with this tag; others with the same tag go on.
void ActionManager::removeActionByTag(int tag, Node* target) {
    Element* el = find(target);
    if (!el) return;
    for (auto& a : el->actions)
        if (a && a->getTag() == tag) {
            ActionPtr keep = std::move(a);
            keep->stop();
            needsSweep_ = true;
            break;
        }
    if (!updating_) sweep();
}

// Leaves out null slots and finished actions still waiting to be removed, both of which can exist
// during update().
size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Element* el = find(target);
    if (!el) return 0;
    return static_cast<size_t>(std::count_if(el->actions.begin(), el->actions.end(),
                                             [](const ActionPtr& a) { return a && !a->isDone(); }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Element* el = find(target)) el->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Element* el = find(target)) el->paused = false;
}

void ActionManager::removeAllActions() {
    for (auto* list : {&elements_, &added_})
        for (auto& el : *list) {
            for (auto& a : el.actions)
                if (a) {
                    ActionPtr keep = std::move(a);
                    keep->stop();
                }
            el.target = nullptr;
        }
    needsSweep_ = true;
    if (!updating_) sweep();
}

void ActionManager::sweep() {
    for (auto* list : {&elements_, &added_}) {
        for (auto& el : *list) std::erase(el.actions, nullptr);
        std::erase_if(*list, [](const Element& el) { return el.target == nullptr || el.actions.empty(); });
    }
    needsSweep_ = false;
}

void ActionManager::update(float dt) {
    updating_ = true;
    for (size_t i = 0; i < elements_.size(); ++i) {
        if (elements_[i].paused || !elements_[i].target) continue;
        for (size_t j = 0; j < elements_[i].actions.size(); ++j) {
            // Re-read through the index each time: callbacks may add actions
            // to this element or remove the target altogether.
            if (!elements_[i].target) break;
            // This copy keeps the action alive even if its own callback removes it from the
            // manager.
            ActionPtr action = elements_[i].actions[j];
            if (!action) continue;
            action->advance(dt);
            // The callback may have removed the action, which is then already stopped; without the
            // slot check stop() would run twice.
            if (action->isDone() && j < elements_[i].actions.size() && elements_[i].actions[j] == action) {
                elements_[i].actions[j] = nullptr;
                action->stop();
                needsSweep_ = true;
            }
        }
    }
    updating_ = false;
    if (needsSweep_) sweep();
    if (!added_.empty()) {
        for (auto& el : added_) {
            if (!el.target) continue;
            // find() looks through elements_ first, so getting el itself back means that the node
            // has no element there yet.
            if (Element* existing = find(el.target); existing && existing != &el) {
                for (auto& a : el.actions) existing->actions.push_back(std::move(a));
            } else {
                elements_.push_back(std::move(el));
            }
        }
        added_.clear();
        sweep();
    }
}

size_t ActionManager::totalActions() const {
    size_t n = 0;
    for (auto* list : {&elements_, &added_})
        for (auto& el : *list)
            for (auto& a : el.actions)
                if (a) ++n;
    return n;
}

}  // namespace engine
