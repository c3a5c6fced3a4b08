#include <gtest/gtest.h>

#include <set>

#include "ContentFixtures.h"
#include "engine/core/Random.h"
#include "engine/platform/Device.h"
#include "services/HintService.h"

namespace {

class HintServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_fixtures::useFullPack();
        engine::Device::setLanguage("en");
        engine::Random::seed(21);
    }
};

TEST_F(HintServiceTest, NoKeysGiveAnEmptyHint) { EXPECT_EQ(HintService({}).getRandomHint(), ""); }

TEST_F(HintServiceTest, OneKeyAlwaysGivesItsTranslation) {
    HintService hints({"HINT_TWO"});
    for (int i = 0; i < 5; ++i) EXPECT_EQ(hints.getRandomHint(), "Zoom in");
}

TEST_F(HintServiceTest, EveryKeyIsDrawnAndUntranslatedKeysShowAsTheyAre) {
    HintService hints({"HINT_ONE", "HINT_TWO", "Untranslated hint"});
    std::set<std::string> seen;
    // Sixty draws make missing one of three keys very unlikely, and the set drops the repeats.
    for (int i = 0; i < 60; ++i) seen.insert(hints.getRandomHint());
    EXPECT_EQ(seen, (std::set<std::string>{"Look closely", "Zoom in", "Untranslated hint"}));
}

}  // namespace
