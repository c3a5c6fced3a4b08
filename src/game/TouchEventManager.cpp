/*
 * Hands out the one shared instance and consumes its latest record; a second read in a row gives
 * GESTURE.
 */
#include "game/TouchEventManager.h"

TouchEventManager* TouchEventManager::getInstance() {
    static TouchEventManager instance;
    return &instance;
}

TouchEventManager::TouchEvent TouchEventManager::getEvent() {
    if (count_ == 0) return TouchEvent::GESTURE;
    count_ = 0;
    return last_;
}
