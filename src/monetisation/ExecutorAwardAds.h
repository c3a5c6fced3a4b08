#pragma once

#include <memory>

class ICallBackAds;

// Pays a finished rewarded video. Main thread only.
class ExecutorAwardAds {
public:
    static ExecutorAwardAds* getInstance();

    void setMonet(int monet) { monet_ = monet; }
    int getMonet() const { return monet_; }
    void setCallback(std::shared_ptr<ICallBackAds> callback) { callback_ = std::move(callback); }
    const std::shared_ptr<ICallBackAds>& getCallback() const { return callback_; }

    // Shows the coin-award window and adds the coins.
    void execute();

private:
    ExecutorAwardAds() = default;
    int monet_ = 0;
    std::shared_ptr<ICallBackAds> callback_;
};
