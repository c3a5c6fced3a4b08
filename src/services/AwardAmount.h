#pragma once

#include <string>

// The amount a reward window awards, written under its picture ("+40").
// Every opening of a coin or crystal window writes its own amount as the
// window opens, so a window never shows the amount of an earlier opening.
class AwardAmount {
public:
    static void show(const std::string& windowId, int amount);
    static std::string text(int amount);
};
