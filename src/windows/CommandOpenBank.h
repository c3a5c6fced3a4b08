#pragma once

#include <string>

#include "core/GameFacts.h"
#include "core/IStrategyBtn.h"

// The bank sells through the store on the network: without a connection the
// player gets the no-internet notice instead.
struct BankDoor {
    static constexpr const char* kWindow = facts::window::kBank;
    static constexpr const char* kData = facts::data::kBank;
    static constexpr const char* kNoInetWindow = facts::window::kOneButton;
    static constexpr const char* kNoInetData = facts::data::kNoInternet;
    static bool isOnline();
};

// Opens the bank over whatever is open; offline, closes every window and
// shows the no-internet notice alone.
class CommandOpenBank final : public BaseStrategyBtn {
public:
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;
};

// Closes one window (the bank invitation), then opens the bank or, offline,
// the no-internet notice; other windows stay.
class CommandOpenBankAndClosePassed final : public BaseStrategyBtn {
public:
    explicit CommandOpenBankAndClosePassed(std::string windowId) : windowId_(std::move(windowId)) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    std::string windowId_;
};
