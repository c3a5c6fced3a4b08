#include "monetisation/ListenerAds.h"

#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/scheduler/Scheduler.h"
#include "monetisation/ExecutorAwardAds.h"

std::shared_ptr<ListenerAds> ListenerAds::getInstance() {
    static std::shared_ptr<ListenerAds> instance = std::make_shared<ListenerAds>();
    return instance;
}

void ListenerAds::onAdColonyChange(const engine::RewardedAdInfo&, bool) { ENGINE_LOG_DEBUG("onAdColonyChange"); }

void ListenerAds::onAdColonyReward(const engine::RewardedAdInfo&, const std::string&, int, bool) {
    // The reward event grants nothing: the finish event pays, exactly once.
    ENGINE_LOG_DEBUG("onAdColonyReward");
}

void ListenerAds::onAdColonyStarted(const engine::RewardedAdInfo&) { ENGINE_LOG_DEBUG("onAdColonyChange"); }

void ListenerAds::onAdColonyFinished(const engine::RewardedAdInfo&) {
    ENGINE_LOG_DEBUG("onAdColonyReward");
    // May run on the network's thread: pay on the main thread only.
    engine::Director::postToMainThread([] { ExecutorAwardAds::getInstance()->execute(); });
}
