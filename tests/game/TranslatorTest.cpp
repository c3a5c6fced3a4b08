/*
 * Checks how the translator picks its language file, looks words up and fails on bad content. The
 * tests share one order: choose the content root, set the device language, and only then ask for
 * the translator. Lookups run on the full pack, while the failure tests use small overlays and
 * expect a ContentError that names the faulty place.
 */
#include <gtest/gtest.h>

#include "ContentFixtures.h"
#include "content/ContentError.h"
#include "content/Translator.h"
#include "engine/platform/Device.h"

namespace {

// The key ends in three dots and the expected texts in a single ellipsis character, so a lookup
// that merely handed back its key would fail for English too.
struct LanguageCase {
    const char* device;
    const char* expectedLoading;
};

// Lets a failing case be reported by its device language.
std::ostream& operator<<(std::ostream& os, const LanguageCase& c) { return os << "device " << c.device; }

class TranslatorLanguageTest : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(TranslatorLanguageTest, RussianDevicesGetRussianOthersEnglish) {
    content_fixtures::useFullPack();
    engine::Device::setLanguage(GetParam().device);
    EXPECT_EQ(Translator::getInstance()->t("Loading..."), GetParam().expectedLoading);
}

INSTANTIATE_TEST_SUITE_P(Cases, TranslatorLanguageTest,
                         ::testing::Values(LanguageCase{"ru_RU.UTF-8", "Загрузка…"}, LanguageCase{"ru", "Загрузка…"},
                                           LanguageCase{"uk_UA.UTF-8", "Loading…"}, LanguageCase{"de", "Loading…"},
                                           LanguageCase{"en_GB", "Loading…"}));

class TranslatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        content_fixtures::useFullPack();
        engine::Device::setLanguage("en");
    }
};

TEST_F(TranslatorTest, KeysMatchWhateverTheirAsciiCase) {
    // The English file starts with a byte-order mark; its first word still loads.
    auto* tr = Translator::getInstance();
    for (const char* key : {"Loading...", "loading...", "LOADING...", "lOaDiNg..."}) EXPECT_EQ(tr->t(key), "Loading…");
}

TEST_F(TranslatorTest, UnknownKeyIsTheArgumentItself) {
    const std::string key = "No Such Key";
    const std::string& result = Translator::getInstance()->t(key);
    // Compares addresses, not text: on a miss the result refers to the caller's own string. It is
    // therefore valid only as long as that string, which is why the key is a named variable here.
    EXPECT_EQ(&result, &key);
    EXPECT_EQ(result, "No Such Key");
}

TEST_F(TranslatorTest, LaterWordWithTheSameKeyWins) {
    EXPECT_EQ(Translator::getInstance()->t("greeting"), "Hi");
    // The later word replaces the earlier one, so the table holds one entry for the key.
    EXPECT_EQ(Translator::getInstance()->getTable().count("greeting"), 1u);
}

TEST_F(TranslatorTest, OnlyAsciiLettersAreFolded) {
    auto* tr = Translator::getInstance();
    EXPECT_EQ(tr->t("Привет"), "Hello in Russian");
    EXPECT_EQ(tr->t("ПРИВЕТ"), "ПРИВЕТ");  // Cyrillic capitals are other bytes
    // The stored key keeps its capital first letter, so the all-small spelling misses as well and
    // comes back unchanged.
    EXPECT_EQ(tr->t("привет"), "привет");
}

TEST(TranslatorFailureTest, MissingLanguageFileStopsTheLaunch) {
    content_fixtures::useOverlay("no_ads_balance");  // a root without lang/
    // Replaces the search list with the overlay alone, so no other root can supply the language
    // file.
    engine::FileUtils::getInstance().setSearchPaths({content_fixtures::overlay("no_ads_balance")});
    engine::Device::setLanguage("en");
    try {
        Translator::getInstance();
        // The checks sit in the catch block, so without this line a load that threw nothing would
        // pass.
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "lang/en.xml");
    }
}

TEST(TranslatorFailureTest, WordWithoutValueStopsTheLaunch) {
    content_fixtures::useOverlay("bad_lang");
    engine::Device::setLanguage("en");
    try {
        Translator::getInstance();
        FAIL() << "loaded";
    } catch (const ContentError& e) {
        EXPECT_EQ(e.file(), "lang/en.xml");
        EXPECT_EQ(e.element(), "word");
        EXPECT_EQ(e.attribute(), "value");
    }
}

}  // namespace
