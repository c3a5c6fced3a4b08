/*
 * Drives the sandbox interstitial plug-in through a run of cache and show calls and compares its
 * three records of them: the call log, the displayed count and the show hook. A show uses up the
 * cached advert, so the next display needs another cache call first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/plugins/SandboxInterstitialPlugin.h"

using engine::InterstitialCall;
using engine::SandboxInterstitialPlugin;
using Op = engine::InterstitialCall::Op;

TEST(SandboxInterstitial, RecordsCallsAndDisplaysOnlyCachedAdvertsOnce) {
    SandboxInterstitialPlugin plugin;
    std::vector<std::string> overlays;
    plugin.setShowHook([&](const std::string& placement) { overlays.push_back(placement); });

    plugin.init();
    plugin.show("ads_when_fail");  // nothing cached yet
    plugin.cache("ads_when_fail");
    EXPECT_TRUE(plugin.isCached("ads_when_fail"));
    plugin.show("ads_when_fail");
    EXPECT_FALSE(plugin.isCached("ads_when_fail")) << "a display uses the advert up";
    plugin.show("ads_when_fail");
    plugin.cache("ads_when_fail");
    plugin.show("ads_when_fail");

    // The flag is true for a show that found an advert: of the four shows the second and fourth
    // did, hence two displays and two hook calls.
    const std::vector<InterstitialCall> expected{
        {Op::Init, "", false},
        {Op::Show, "ads_when_fail", false},
        {Op::Cache, "ads_when_fail", false},
        {Op::Show, "ads_when_fail", true},
        {Op::Show, "ads_when_fail", false},
        {Op::Cache, "ads_when_fail", false},
        {Op::Show, "ads_when_fail", true},
    };
    EXPECT_EQ(plugin.calls(), expected);
    EXPECT_EQ(plugin.displayedCount(), 2u);
    EXPECT_EQ(overlays, (std::vector<std::string>{"ads_when_fail", "ads_when_fail"}));
}
