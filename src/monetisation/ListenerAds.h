#pragma once

#include <memory>

#include "engine/plugins/RewardedVideoPlugin.h"

// Events of the rewarded-video plug-in; they may come on any thread, so the
// only one that pays hands its work to the main thread.
class ListenerAds final : public engine::IRewardedVideoListener {
public:
    static std::shared_ptr<ListenerAds> getInstance();

    void onAdColonyChange(const engine::RewardedAdInfo& info, bool available) override;
    void onAdColonyReward(const engine::RewardedAdInfo& info, const std::string& currencyName, int amount,
                          bool success) override;
    void onAdColonyStarted(const engine::RewardedAdInfo& info) override;
    void onAdColonyFinished(const engine::RewardedAdInfo& info) override;
};
