/*
 * Holds the process-wide settings that the host passes in, such as language, connectivity and quit
 * callback, in one state object and answers queries from it. Only the language has further
 * sources: the locale environment variables, then "en".
 */
#include "engine/platform/Device.h"

#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

struct DeviceState {
    std::string language;  // host setting, already reduced to a code
    bool internetAvailable = true;
    UrlOpener opener;
    std::function<void()> quit;
};

// Built on first use, so it works even when called while other globals are being initialised.
DeviceState& state() {
    static DeviceState s;
    return s;
}

bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

std::string Device::languageFromLocale(const std::string& locale) {
    // language[_territory][.codeset][@modifier]; "ru-RU" is accepted too.
    size_t n = 0;
    while (n < locale.size() && isAsciiLetter(locale[n])) ++n;
    // "ru_RU.UTF-8" gives two letters followed by '_' and yields "ru". "C" is too short and
    // "POSIX" too long, so both yield an empty string.
    if (n < 2 || n > 3) return {};
    if (n < locale.size() && locale[n] != '_' && locale[n] != '-' && locale[n] != '.' && locale[n] != '@') return {};
    std::string code = locale.substr(0, n);
    // Setting bit 0x20 lowers an ASCII letter, 'R' (0x52) to 'r' (0x72), and leaves lower case as
    // it is.
    for (char& c : code) c = static_cast<char>(c | 0x20);
    return code;
}

std::string Device::getLanguageCode() {
    if (!state().language.empty()) return state().language;
    // The first variable that is set decides, as for the C library's own
    // message catalogues: LC_ALL=C means no language even if LANG names one.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // An empty variable counts as unset.
        if (!value || !*value) continue;
        const std::string code = languageFromLocale(value);
        return code.empty() ? "en" : code;
    }
    return "en";
}

void Device::setLanguage(const std::string& localeOrCode) {
    // Empty input removes the override and returns to the environment's language.
    if (localeOrCode.empty()) {
        state().language.clear();
        return;
    }
    const std::string code = languageFromLocale(localeOrCode);
    if (code.empty()) {
        ENGINE_LOG_WARN("device: '%s' names no language; keeping the device language", localeOrCode.c_str());
        return;
    }
    state().language = code;
}

bool Device::openURL(const std::string& url) { return state().opener.open(url); }

void Device::setUrlOpenerProgram(const std::string& program) { state().opener.setProgram(program); }

void Device::setUrlHandler(std::function<bool(const std::string& url)> handler) {
    state().opener.setHandler(std::move(handler));
}

void Device::setInternetAvailable(bool available) { state().internetAvailable = available; }

bool Device::isInternetAvailable() { return state().internetAvailable; }

void Device::setQuitHandler(std::function<void()> handler) { state().quit = std::move(handler); }

bool Device::canQuit() { return static_cast<bool>(state().quit); }

// Does nothing without a handler; canQuit() tells beforehand whether one is set.
void Device::quit() {
    if (state().quit) state().quit();
}

}  // namespace engine
