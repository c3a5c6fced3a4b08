#pragma once

#include <string>

#include "core/IStrategyBtn.h"

// Opens a store page (falling back to the web page) through the system's URL
// opener. Offline it closes its window, if it names one, and shows the
// no-internet notice instead; nothing is started.
class CommandOpenUrl final : public BaseStrategyBtn {
public:
    CommandOpenUrl(std::string marketUrl, std::string url, std::string windowToClose);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

    // With a connection: the store link, or the plain link when that fails.
    static bool tryOpenLinks(const std::string& marketUrl, const std::string& url);

private:
    std::string marketUrl_;
    std::string url_;
    std::string windowToClose_;
};
