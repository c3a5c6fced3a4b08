#pragma once

class ICallBackAds {
public:
    virtual ~ICallBackAds() = default;
    virtual void onEndShowAds(int coins) = 0;
    virtual void onFailAds() = 0;
    virtual void onProgress() = 0;
};

// Adds the coins to the player.
class DefaultCbAds final : public ICallBackAds {
public:
    void onEndShowAds(int coins) override;
    void onFailAds() override {}
    void onProgress() override {}
};

// Shows the coin-award window, then adds the coins.
class CallBackAdsForShowAdsFromBank final : public ICallBackAds {
public:
    void onEndShowAds(int coins) override;
    void onFailAds() override {}
    void onProgress() override {}
};
