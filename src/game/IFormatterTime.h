#pragma once

#include <memory>
#include <string>

class IGameView;

// Turns a count of seconds into the text a clock shows.
class IFormatterTime {
public:
    virtual ~IFormatterTime() = default;
    // Shows `seconds` on the view's clock, urgent while little time is left.
    virtual void setTIme(int seconds, const std::shared_ptr<IGameView>& view) const = 0;
    virtual std::string getTime(int seconds) const = 0;
};
