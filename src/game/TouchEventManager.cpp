#include "game/TouchEventManager.h"

TouchEventManager* TouchEventManager::getInstance() {
    static TouchEventManager instance;
    return &instance;
}

TouchEventManager::TouchEvent TouchEventManager::getEvent() {
    if (events_.empty()) return TouchEvent::GESTURE;
    const TouchEvent last = events_.back();
    events_.clear();
    return last;
}
