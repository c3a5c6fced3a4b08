#pragma once

#include <string>

// Turns a count of seconds into the text a clock shows.
class IFormatterTime {
public:
    virtual ~IFormatterTime() = default;
    virtual std::string getTime(int seconds) const = 0;
};
