#pragma once

#include <string>

// The ways to play. NORMAL is the game's own rules; RELAXED has no clock and
// no cost for misses; EXPERT a shorter clock and misses that cost sooner.
// The values are what the settings store keeps.
enum class PlayMode { NORMAL = 0, RELAXED = 1, EXPERT = 2 };

class HelperPlayMode {
public:
    // "normal", "relaxed", "expert": the names scripts and the state dump use.
    static const char* getName(PlayMode mode);
    // False, with `mode` untouched, for any other text.
    static bool fromName(const std::string& name, PlayMode& mode);
    // The text key of the mode's name ("mode_normal", ...).
    static std::string getTextKey(PlayMode mode);
    // A stored number back to a mode; unknown numbers read as NORMAL.
    static PlayMode fromStored(int value);
};
