/*
 * Converts play modes to and from the names, text keys and stored numbers used for them.
 */
#include "services/PlayMode.h"

const char* HelperPlayMode::getName(PlayMode mode) {
    switch (mode) {
        case PlayMode::RELAXED: return "relaxed";
        case PlayMode::EXPERT: return "expert";
        case PlayMode::NORMAL: break;
    }
    return "normal";
}

// Compares with getName() of each mode, so a renamed mode needs no second change here.
bool HelperPlayMode::fromName(const std::string& name, PlayMode& mode) {
    for (PlayMode m : {PlayMode::NORMAL, PlayMode::RELAXED, PlayMode::EXPERT}) {
        if (name == getName(m)) {
            mode = m;
            return true;
        }
    }
    return false;
}

std::string HelperPlayMode::getTextKey(PlayMode mode) { return std::string("mode_") + getName(mode); }

// Goes through a switch, not a plain cast, so a stored 7 cannot become a mode outside the enum.
PlayMode HelperPlayMode::fromStored(int value) {
    switch (value) {
        case static_cast<int>(PlayMode::RELAXED): return PlayMode::RELAXED;
        case static_cast<int>(PlayMode::EXPERT): return PlayMode::EXPERT;
        default: return PlayMode::NORMAL;
    }
}
