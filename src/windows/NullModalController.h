/*
 * A controller that ignores opening and closing, and drops any request sent.
 */
#pragma once

#include "windows/IModalController.h"

class NullModalController final : public IModalController {
public:
    void beforeOpen() override {}
    void beforeClose() override {}
    void sendRequest(const std::string&) override {}
};
