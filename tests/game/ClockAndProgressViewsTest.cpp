// The clock text and warning, and the found-objects bar, on the layouts of
// the sample pack.
#include <gtest/gtest.h>

#include <vector>

#include "core/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/platform/Device.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/BaseFormatter.h"
#include "game/ProgressBarFoundObjects.h"
#include "game/TimerView.h"
#include "headless/HeadlessBackends.h"
#include "support/TestSupport.h"

namespace {

class ClockAndBarViews : public ::testing::Test {
protected:
    // The layouts come from the sample pack, and the language is set back to English for each
    // test, because one of them switches it.
    void SetUp() override {
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Device::setLanguage("en");
    }
};

TEST_F(ClockAndBarViews, ClockShowsTheTextAndWarnsBelowThirtySeconds) {
    auto root = engine::LayoutLoader::createNode(contract::layout::kGameFrame);
    ASSERT_TRUE(root);
    engine::Node* clock = root->getChildByName("clock");
    engine::Node* warning = root->getChildByPath(contract::frame::kNoTime);
    auto* text = dynamic_cast<engine::ui::Text*>(root->getChildByPath(contract::frame::kClockText));
    ASSERT_TRUE(clock && warning && text);
    // Both nodes are first put in the opposite state, so the checks after construction show what
    // TimerView changed and not what the layout already had.
    clock->setLocalZOrder(0);
    warning->setVisible(true);

    // Construction alone raises the clock to order 100 and hides the warning, before any time is
    // set.
    TimerView view(*root);
    EXPECT_EQ(clock->getLocalZOrder(), 100);
    EXPECT_FALSE(warning->isVisible());

    const BaseFormatter formatter;
    struct Case {
        int seconds;
        const char* text;
        bool warned;
    };
    // 30 is not warned and 29 is, which fixes the limit as strictly below thirty. The case of 59
    // comes after two warned ones on purpose: the warning has to go away again when time is added.
    const Case cases[] = {{120, "02 : 00", false},
                          {30, "00 : 30", false},
                          {29, "00 : 29", true},
                          {0, "00 : 00", true},
                          {59, "00 : 59", false}};
    for (const Case& c : cases) {
        // The limit is worked out by the caller; the view is handed a finished text and a flag and
        // just shows them.
        view.setTime(formatter.getTime(c.seconds), c.seconds < 30);
        EXPECT_EQ(text->getString(), c.text);
        EXPECT_EQ(warning->isVisible(), c.warned) << c.seconds;
    }
}

TEST_F(ClockAndBarViews, ClockOnALayoutWithoutItLogsAndIgnoresTimes) {
    test_support::LogCapture log;
    auto root = engine::Node::create();
    // The error has to name both the missing node and the layout root, so the root needs a name to
    // look for.
    root->setName("frame");
    TimerView view(*root);
    // Must be harmless on a view that found no clock, even with the warning asked for.
    view.setTime("00 : 10", true);
    EXPECT_NE(log.find(engine::LogLevel::Error, {"'clock'", "frame"}), nullptr);
}

TEST_F(ClockAndBarViews, FoundBarFillsWithEveryFind) {
    struct Case {
        int total;
        std::vector<float> percents;  // after each find
    };
    // Each find adds an equal share: with 4 in total the steps are 25, 50, 75 and 100. A total of
    // 0 must not divide by zero, and finds beyond the total stay at 100.
    const Case cases[] = {
        {4, {25.f, 50.f, 75.f, 100.f}},
        {0, {100.f, 100.f}},               // nothing to find: full at the first find
        {2, {50.f, 100.f, 100.f, 100.f}},  // finds past the total keep it full
    };
    for (const Case& c : cases) {
        auto root = engine::LayoutLoader::createNode(contract::layout::kGameInterface);
        ASSERT_TRUE(root);
        engine::Node* layer = root->getChildByName(contract::game_interface::kLayerCtrl);
        ASSERT_TRUE(layer);
        auto* bar = dynamic_cast<engine::ui::LoadingBar*>(
            layer->getChildByPath(contract::game_interface::kLoadingBar));
        auto* label =
            dynamic_cast<engine::ui::Text*>(layer->getChildByPath(contract::game_interface::kLoadingTxt));
        ASSERT_TRUE(bar && label);
        // Starts the bar at 60 and the label empty, so the checks after init prove that it resets
        // the one and fills in the other.
        bar->setPercent(60.f);
        label->setString("");

        ProgressBarFoundObjects progress(*layer, "Found:");
        progress.init(c.total);
        EXPECT_EQ(bar->getPercent(), 0.f);
        EXPECT_EQ(label->getString(), "Found:");
        std::vector<float> seen;
        for (size_t i = 0; i < c.percents.size(); ++i) {
            progress.onFoundObject();
            // The value is read straight after each find, so the bar has to jump to it without an
            // animation. The steps are exact as floats, which lets the lists be compared directly.
            seen.push_back(bar->getPercent());
        }
        EXPECT_EQ(seen, c.percents) << c.total;
    }
}

TEST_F(ClockAndBarViews, FoundBarLabelIsTranslated) {
    // Switched before the bar is made, so the label is looked up in the new language. The English
    // text passed in serves as the key.
    engine::Device::setLanguage("ru");
    auto root = engine::LayoutLoader::createNode(contract::layout::kGameInterface);
    engine::Node* layer = root->getChildByName(contract::game_interface::kLayerCtrl);
    ProgressBarFoundObjects progress(*layer, "Found:");
    progress.init(3);
    auto* label =
        dynamic_cast<engine::ui::Text*>(layer->getChildByPath(contract::game_interface::kLoadingTxt));
    EXPECT_EQ(label->getString(), "Найдено:");
}

}  // namespace
