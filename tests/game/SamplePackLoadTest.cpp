// The shipped pack goes through the same loaders as at launch: every file is
// read, every service registered, and both languages translate its texts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "content/MenuItemDto.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "services/IServiceLocations.h"
#include "services/IUserService.h"

TEST(SamplePack, LoadsThroughEveryLoaderWithoutAnError) {
    std::vector<std::string> errors;
    // The sink writes into the local `errors` by reference, so it is in place before `Instance()`
    // is called and must be gone before the vector leaves scope. Levels below Error are dropped.
    engine::Log::setSink([&](engine::LogLevel level, const std::string& line) {
        if (level >= engine::LogLevel::Error) errors.push_back(line);
    });
    engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    DataGame* data = DataGame::Instance();
    // Detached ahead of the first ASSERT, which returns from the test on failure and would
    // otherwise leave the logger holding a dangling reference.
    engine::Log::setSink(nullptr);
    ASSERT_NE(data, nullptr);
    // The streamed message is evaluated only when the check fails, so `front()` is not called on
    // an empty vector.
    EXPECT_TRUE(errors.empty()) << errors.front();

    EXPECT_EQ(data->getLocations().size(), 6u);
    int locations = 0, ads = 0, soon = 0;
    for (const auto& item : data->getMenuItems()) {
        // Each comparison adds 1 or 0, so one pass tallies all three types.
        locations += item->getTypeMenuItem() == TypeMenuItem::LOCATION;
        ads += item->getTypeMenuItem() == TypeMenuItem::ADS;
        soon += item->getTypeMenuItem() == TypeMenuItem::WAIT_FOR_UPDATE;
    }
    EXPECT_EQ(locations, 6);
    EXPECT_EQ(ads, 1);
    EXPECT_EQ(soon, 1);
    for (const auto& location : data->getLocations())
        EXPECT_GE(location->getObjects().size(), 15u) << location->getId();

    auto* registry = ServiceLocator::Instance();
    ASSERT_TRUE(registry->getUserService());
    ASSERT_TRUE(registry->getServiceLocations());
    EXPECT_EQ(registry->getUserService()->getEnergy(), 90);  // a fresh player
    EXPECT_EQ(registry->getUserService()->getMaxEnergy(), 90);
}

TEST(SamplePack, RussianDeviceGetsTheRussianTable) {
    engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    // Set before the translator is requested, so that the lookup below runs with Russian chosen.
    engine::Device::setLanguage("ru_RU.UTF-8");
    Translator* t = Translator::getInstance();
    ASSERT_NE(t, nullptr);
    const std::string loading = t->t("Loading...");
    EXPECT_NE(loading, "Loading...");
    // Cyrillic letters are two bytes each in UTF-8, starting 0xD0 or 0xD1.
    ASSERT_FALSE(loading.empty());
    // Where plain `char` is signed, byte 0xD0 reads as -48 and would not equal 0xD0 (208) without
    // the cast.
    const auto lead = static_cast<unsigned char>(loading[0]);
    EXPECT_TRUE(lead == 0xD0 || lead == 0xD1) << loading;
}
