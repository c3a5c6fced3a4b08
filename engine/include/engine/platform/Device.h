#pragma once

#include <functional>
#include <string>

namespace engine {

// What the game asks of the device it runs on. On the desktop the host sets
// these from its command line (--lang, --offline); without a host setting the
// language comes from the locale environment and the internet counts as
// available.
class Device {
public:
    // Lower-case language code of the device ("ru", "en", "de"...): the host's
    // choice when set, else the first non-empty of LC_ALL, LC_MESSAGES and
    // LANG; "en" when neither names a language.
    static std::string getLanguageCode();
    // Host setting, as a locale ("ru_RU.UTF-8") or a bare code ("ru"). An
    // empty text clears it; a text that names no language is ignored (logged).
    static void setLanguage(const std::string& localeOrCode);
    // "ru_RU.UTF-8" → "ru", "de" → "de"; empty when the text names no
    // language ("C", "POSIX", "", "C.UTF-8"). Two- or three-letter codes.
    static std::string languageFromLocale(const std::string& locale);

    // Opens `url` with the system opener (see UrlOpener); true when the
    // opener started.
    static bool openURL(const std::string& url);
    // The opener program, "xdg-open" unless the host or a test changes it.
    static void setUrlOpenerProgram(const std::string& program);
    // A host that opens links itself (see UrlOpener::setHandler).
    static void setUrlHandler(std::function<bool(const std::string& url)> handler);

    // Host setting; true unless the host runs offline.
    static void setInternetAvailable(bool available);
    static bool isInternetAvailable();

    // Whether the app may close itself (a desktop window may; a phone's app
    // is left with the home button): the host installs how. An empty
    // handler takes it away.
    static void setQuitHandler(std::function<void()> handler);
    static bool canQuit();
    // Asks the host to close the app; nothing without a handler.
    static void quit();
};

}  // namespace engine
