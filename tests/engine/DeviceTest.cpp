/*
 * Tests what the game asks of the platform: the language to use, opening links, and static Java
 * methods that have desktop substitutes. Link tests launch a small shell script in place of the
 * real opener; it writes its arguments to a file, which the test then waits for. Much of the state
 * touched belongs to the whole process, such as environment variables, the working directory,
 * Device settings and the method registry. Tests therefore set up the values they depend on before
 * they check anything.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "PlatformTestSupport.h"
#include "support/BuildAbilities.h"
#include "engine/platform/Device.h"
#include "engine/platform/JavaBridge.h"
#include "engine/platform/UrlOpener.h"

using engine::Device;
using engine::JavaBridge;
using engine::LogLevel;
using engine::UrlOpener;
using platform_test::LogCapture;
using platform_test::TempDir;
namespace fs = std::filesystem;

namespace {

// Null removes the variable, while an empty string leaves it set but empty. The locale cases need
// both states.
void setOrUnset(const char* name, const char* value) {
    if (value) {
        setenv(name, value, 1);
    } else {
        unsetenv(name);
    }
}

// An opener stand-in that appends one line per call: the argument count,
// then each argument between brackets.
std::string writeRecordingOpener(const TempDir& dir, const std::string& name) {
    const std::string script = dir.file(name);
    // The record goes beside the script, found through $0, so it lands in the test's own folder
    // whatever the working directory is. Lines are appended, so an unexpected second launch shows
    // up as a second line. The closing newline tells waitForRecord that the line is finished.
    platform_test::writeAll(script,
                            "#!/bin/sh\n"
                            "line=\"$#\"\n"
                            "for a in \"$@\"; do line=\"$line [$a]\"; done\n"
                            "printf '%s\\n' \"$line\" >> \"$(dirname \"$0\")/record\"\n");
    // The file is launched as a program, so it needs its execute bit.
    chmod(script.c_str(), 0755);
    return script;
}

// The opener runs on its own; wait (without any time assertion) until it has
// written its line.
std::string waitForRecord(const TempDir& dir) {
    const std::string path = dir.file("record");
    // Up to 1000 tries 10 ms apart, so about ten seconds before giving up. A file without its last
    // newline may still be being written and is read again.
    for (int i = 0; i < 1000; ++i) {
        const std::string text = platform_test::readAll(path);
        if (!text.empty() && text.back() == '\n') return text;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // On giving up, whatever was written is returned, so the caller's comparison fails with that
    // text in its message.
    return platform_test::readAll(path);
}

}  // namespace

// The code is the part before the first '_', '-', '.' or '@', in lower case, and it must be two or
// three letters: fil passes, while r, russian and ru1 give an empty result. C and POSIX name no
// language and give an empty result too.
TEST(DeviceLanguage, LocaleTextsReduceToTheirLanguageCode) {
    const std::pair<const char*, const char*> cases[] = {
        {"ru_RU.UTF-8", "ru"}, {"ru", "ru"},         {"RU_ru", "ru"},       {"ru-RU", "ru"},
        {"en_US.UTF-8", "en"}, {"uk_UA.UTF-8", "uk"}, {"de_DE@euro", "de"}, {"fil_PH", "fil"},
        {"C", ""},             {"C.UTF-8", ""},       {"POSIX", ""},        {"", ""},
        {"russian", ""},       {"r", ""},             {"ru1", ""},          {"  ru", ""},
    };
    for (const auto& [locale, code] : cases) EXPECT_EQ(Device::languageFromLocale(locale), code) << locale;
}

// The order is LC_ALL, LC_MESSAGES, LANG. The first one that is not empty settles the matter even
// when it names no language: with LC_ALL=C the Russian LANG is not consulted and the answer is the
// fallback, en.
TEST(DeviceLanguage, FirstSetLocaleVariableDecides) {
    struct Case {
        const char* lcAll;
        const char* lcMessages;
        const char* lang;
        const char* expected;
    };
    const Case cases[] = {
        {nullptr, nullptr, "ru_RU.UTF-8", "ru"},
        {"de_DE.UTF-8", "fr_FR", "ru_RU.UTF-8", "de"},
        {"", "ru_RU.UTF-8", "en_GB.UTF-8", "ru"},  // empty counts as unset
        {nullptr, nullptr, "uk_UA.UTF-8", "uk"},
        {"C", nullptr, "ru_RU.UTF-8", "en"},  // an explicit C locale names no language
        {nullptr, nullptr, nullptr, "en"},
    };
    for (const Case& c : cases) {
        // The three variables are written for every case, because values left from the case before
        // would otherwise decide this one.
        setOrUnset("LC_ALL", c.lcAll);
        setOrUnset("LC_MESSAGES", c.lcMessages);
        setOrUnset("LANG", c.lang);
        EXPECT_EQ(Device::getLanguageCode(), c.expected)
            << (c.lcAll ? c.lcAll : "-") << " " << (c.lcMessages ? c.lcMessages : "-") << " " << (c.lang ? c.lang : "-");
    }
}

TEST(DeviceLanguage, HostSettingOverridesTheEnvironment) {
    // These two outrank LANG, so they must go for the environment's answer to be en, whatever the
    // machine running the test uses.
    unsetenv("LC_ALL");
    unsetenv("LC_MESSAGES");
    setenv("LANG", "en_US.UTF-8", 1);
    Device::setLanguage("ru_RU.UTF-8");
    EXPECT_EQ(Device::getLanguageCode(), "ru");
    Device::setLanguage("DE");
    EXPECT_EQ(Device::getLanguageCode(), "de");

    LogCapture log;
    Device::setLanguage("klingon-ish");  // names no language: ignored, logged
    // A refused value leaves the earlier choice in place instead of falling back to the
    // environment.
    EXPECT_EQ(Device::getLanguageCode(), "de");
    EXPECT_NE(log.find(LogLevel::Warning, {"klingon-ish"}), nullptr);

    // An empty value withdraws the host's choice, so LANG decides again and gives en. It also
    // leaves no override behind for later tests.
    Device::setLanguage("");
    EXPECT_EQ(Device::getLanguageCode(), "en");
}

TEST(UrlOpener, OnlyWebAndStoreLinksWithoutControlCharactersAreOpened) {
    // Schemes match in any letter case, but must start at the first character: a leading space or
    // dash is refused. The last entry passes its length, 20 characters of address plus the NUL
    // plus 4 more, because a plain literal would be cut at the NUL and look like an allowed link.
    const std::pair<std::string, bool> cases[] = {
        {"http://example.org/", true},
        {"https://example.org/a?b=c&d=e#f", true},
        {"HTTPS://EXAMPLE.ORG", true},
        {"market://details?id=org.example.game", true},
        {"MaRkEt://details?id=x", true},
        {"https://example.org/path with space", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"ftp://example.org/", false},
        {"httpx://example.org/", false},
        {"http:", false},
        {"https", false},
        {"", false},
        {" https://example.org", false},
        {"-https://example.org", false},
        {"https://example.org/\nrm -rf ~", false},
        {"https://example.org/\r", false},
        {"https://example.org/\x7f", false},
        {std::string("https://example.org/\0evil", 25), false},
    };
    for (const auto& [url, allowed] : cases) EXPECT_EQ(UrlOpener::isAllowedUrl(url), allowed) << url;
}

TEST(UrlOpener, SpawnsTheOpenerWithTheUrlAsItsOnlyArgumentAndNoShell) {
    LUMIVALE_SKIP_WITHOUT_PROCESSES();
    TempDir dir;
    const std::string script = writeRecordingOpener(dir, "fake-opener");
    // A shell acting on the link would run touch in the current folder, so the test moves to where
    // it looks for the pwned files.
    ASSERT_EQ(chdir(dir.path().c_str()), 0);
    // Packed with characters that a shell would expand or split on, yet allowed as a link because
    // it has no control characters.
    const std::string url = "https://example.org/?q=$(touch pwned);`touch pwned2`&x='y' \"z\"";

    UrlOpener opener(script);
    EXPECT_TRUE(opener.open(url));
    // The leading 1 is the argument count, so the spaces did not split the link. Waiting here also
    // makes the checks below meaningful, since the opener runs on its own and might not have
    // started yet.
    EXPECT_EQ(waitForRecord(dir), "1 [" + url + "]\n");
    EXPECT_FALSE(fs::exists(dir.path() / "pwned"));
    EXPECT_FALSE(fs::exists(dir.path() / "pwned2"));
}

TEST(UrlOpener, RefusedUrlOrMissingProgramStartsNothingAndReportsFalse) {
    LUMIVALE_SKIP_WITHOUT_PROCESSES();
    TempDir dir;
    const std::string script = writeRecordingOpener(dir, "fake-opener");
    LogCapture log;

    UrlOpener opener(script);
    EXPECT_FALSE(opener.open("file:///etc/passwd"));
    // A refused link is logged as a warning, a program that cannot be started as an error.
    EXPECT_NE(log.find(LogLevel::Warning, {"file:///etc/passwd"}), nullptr);

    UrlOpener missing(dir.file("no-such-opener"));
    EXPECT_FALSE(missing.open("https://example.org/"));
    // The failed launch is already known when open returns, so the caller can react to false.
    EXPECT_NE(log.find(LogLevel::Error, {"no-such-opener", "https://example.org/"}), nullptr);

    // The only run of the script is this one.
    EXPECT_TRUE(opener.open("market://details?id=x"));
    // An earlier launch would have put its line ahead of this one, so the exact match also proves
    // that the refused link started nothing.
    EXPECT_EQ(waitForRecord(dir), "1 [market://details?id=x]\n");
}

TEST(UrlOpener, DeviceUsesXdgOpenFromThePathUnlessTold) {
    LUMIVALE_SKIP_WITHOUT_PROCESSES();
    TempDir dir;
    // The name matters here, as the lookup through PATH goes by it.
    writeRecordingOpener(dir, "xdg-open");
    const char* path = std::getenv("PATH");
    setenv("PATH", (dir.path().string() + ":" + (path ? path : "/usr/bin:/bin")).c_str(), 1);

    EXPECT_TRUE(Device::openURL("http://example.org/store"));
    EXPECT_EQ(waitForRecord(dir), "1 [http://example.org/store]\n");

    // The old record ends in a newline, so waitForRecord would return it at once without waiting
    // for the second opener.
    fs::remove(dir.file("record"));
    const std::string other = writeRecordingOpener(dir, "other-opener");
    Device::setUrlOpenerProgram(other);
    EXPECT_TRUE(Device::openURL("https://example.org/bank"));
    EXPECT_EQ(waitForRecord(dir), "1 [https://example.org/bank]\n");
}

TEST(UrlOpener, HandlerGetsOnlyAllowedLinksAndDecidesTheAnswer) {
    UrlOpener opener("");
    std::vector<std::string> seen;
    bool answer = true;
    // The captures are by reference, so changing answer below changes what the installed handler
    // replies.
    opener.setHandler([&](const std::string& url) {
        seen.push_back(url);
        return answer;
    });
    EXPECT_TRUE(opener.open("https://example.org/a"));
    answer = false;
    EXPECT_FALSE(opener.open("market://details?id=x"));
    LogCapture log;
    EXPECT_FALSE(opener.open("javascript:alert(1)"));
    EXPECT_FALSE(opener.open("https://example.org/\nx"));
    // The refused links are absent: the check on the link comes before the handler is asked.
    EXPECT_EQ(seen, (std::vector<std::string>{"https://example.org/a", "market://details?id=x"}));

    // Without a handler again, the (missing) program is what is asked.
    opener.setHandler(nullptr);
    EXPECT_FALSE(opener.open("https://example.org/b"));
    EXPECT_NE(log.find(LogLevel::Error, {"https://example.org/b"}), nullptr);
    // The count has not grown, so the handler was really removed.
    EXPECT_EQ(seen.size(), 2u);
}

TEST(JavaBridge, UnregisteredMethodIsReportedNotFound) {
    // Starts as true so that the bridge has to write the false itself. The return value is false
    // for an unknown method as well as for a real no, and found is what tells them apart.
    bool found = true;
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found));
    EXPECT_FALSE(found);
}

TEST(JavaBridge, DesktopInternetCheckFollowsTheHostSetting) {
    JavaBridge::registerDesktopMethods();
    bool found = false;
    EXPECT_TRUE(JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found));
    EXPECT_TRUE(found);

    Device::setInternetAvailable(false);  // --offline
    // Reset so that the true expected below must come from this call and not from the one before.
    found = false;
    EXPECT_FALSE(JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found));
    EXPECT_TRUE(found);

    // All three names must match.
    for (const auto& [cls, method, sig] : {std::tuple{"com.helper.MyHelper", "isInternetAvailable", "()I"},
                                           std::tuple{"com.helper.MyHelpe", "isInternetAvailable", "()Z"},
                                           std::tuple{"com.helper.MyHelper", "isInternetavailable", "()Z"}}) {
        // Set again for each near miss, which differs from the registered method in its return
        // type, class name or letter case.
        found = true;
        JavaBridge::callStaticBooleanMethod(cls, method, sig, found);
        EXPECT_FALSE(found) << cls << "." << method << sig;
    }

    // Registering the same three names again replaces the earlier method: the answer is now true
    // although the host setting still says offline.
    JavaBridge::registerStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", [] { return true; });
    EXPECT_TRUE(JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found));
    // Empties the registry, which is shared by the process; the test of an unregistered method
    // depends on finding nothing there.
    JavaBridge::unregisterAll();
    JavaBridge::callStaticBooleanMethod("com.helper.MyHelper", "isInternetAvailable", "()Z", found);
    EXPECT_FALSE(found);
}
