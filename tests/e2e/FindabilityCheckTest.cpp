// The findability check draws each object where the game may put it and
// counts what of it a player can see.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "FindabilityCheck.h"
#include "backends/GlTestSupport.h"
#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "engine/files/FileUtils.h"
#include "headless/HeadlessBackends.h"

namespace fs = std::filesystem;

namespace {

const fs::path kFixture = fs::path(LUMIVALE_FIXTURES) / "findability";

class FindabilityCheckTest : public gl_test::OffscreenTest {
protected:
    void SetUp() override {
        engine::headless::installBackends();
        openHost(1480, 688);
    }

    // The findings for the fixture location, or for the sample pack.
    FindabilityCheck::Result checkFixture() {
        engine::FileUtils::getInstance().setSearchPaths({kFixture.string(), LUMIVALE_PACK});
        DataGame content;
        return FindabilityCheck::check(renderer(), {content.loadLocationByPath("data/locations/cases.xml")});
    }

    static std::string describe(const FindabilityCheck::Result& r) {
        std::string s;
        for (const auto& f : r.findings) s += PackValidator::format(f) + "\n";
        return s;
    }
};

struct Case {
    const char* element;
    bool fails;
};

TEST_F(FindabilityCheckTest, ObjectsCoveredFadedOrBlendedAwayFailEachPlacementOnItsOwn) {
    const FindabilityCheck::Result result = checkFixture();
    EXPECT_EQ(result.locations, 1);
    const Case cases[] = {
        {"open placement 1", false},   {"hidden placement 1", true},  // a cover above it, over all of it
        {"half placement 1", true},                                   // half of it covered
        {"third placement 1", false},                                 // a third covered: two thirds show
        {"faded placement 1", true},                                  // drawn at opacity 0
        {"blended placement 1", true},                                // tinted to the exact colour behind it
        {"second placement 1", false},                                // the same object is fine here ...
        {"second placement 2", true},                                 // ... and covered here
        {"second placement 3", false},                                // never used by the game: not checked
        {"behind placement 1", false},  // scaled, rotated, over a cover that lies below it
        {"corner placement 1", true},   // on a 4:3 screen the zoom button covers it
    };
    for (const Case& c : cases) {
        const PackFinding* found = nullptr;
        for (const auto& f : result.findings)
            if (f.element == c.element) found = &f;
        EXPECT_EQ(found != nullptr, c.fails) << c.element << "\n" << describe(result);
        if (!found) continue;
        EXPECT_EQ(found->severity, PackFinding::Severity::Error);
        EXPECT_EQ(found->file, "data/locations/cases.xml");
    }
}

TEST_F(FindabilityCheckTest, TheMessageSaysHowMuchShows) {
    const FindabilityCheck::Result result = checkFixture();
    for (const auto& f : result.findings) {
        if (f.element == "hidden placement 1") {
            EXPECT_EQ(f.message, "only 0 % of the object can be seen (0 of 4096 pixels) at 3:2 (960 x 640), 4:3 "
                                 "(1024 x 768), design (1480 x 768), 2:1 (2048 x 1024); at least 60 % must show");
        } else if (f.element == "half placement 1") {
            EXPECT_NE(f.message.find("only 50 % of the object"), std::string::npos) << f.message;
        } else if (f.element == "corner placement 1") {
            // Every other shape shows it whole: only this one is named.
            EXPECT_NE(f.message.find("pixels) at 4:3 (1024 x 768); at least"), std::string::npos) << f.message;
        }
    }
    ASSERT_FALSE(result.findings.empty());
}

TEST_F(FindabilityCheckTest, TheSamplePackShowsEveryObjectEnough) {
    engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    DataGame content;
    const FindabilityCheck::Result result = FindabilityCheck::check(renderer(), content.getLocations());
    EXPECT_EQ(result.locations, static_cast<int>(content.getLocations().size()));
    EXPECT_TRUE(result.findings.empty()) << describe(result);
}

}  // namespace
