#pragma once

#include <map>
#include <string>
#include <string_view>

class XmlFile;

// The language table, chosen once from the device language: Russian devices
// read "lang/ru.xml", every other device "lang/en.xml". Keys compare without
// regard to ASCII letter case.
class Translator {
public:
    // Loads the table on first call; a missing or broken language file
    // throws ContentError (logged).
    static Translator* getInstance();

    // The text for `key`, or `key` itself, unchanged, when there is none.
    // The result refers to the table or to the argument: copy it to keep it.
    const std::string& t(const std::string& key) const;

    // "ru" for a Russian device language code, "en" for any other.
    static std::string tableCodeFor(const std::string& deviceLanguage);
    static std::string pathFor(const std::string& tableCode) { return "lang/" + tableCode + ".xml"; }

    const std::map<std::string, std::string>& getTable() const { return table_; }

    // A language file's table: lower-cased key → text; a later key wins.
    static std::map<std::string, std::string> readWords(const XmlFile& file);
    // How keys compare: ASCII letters lower-cased, every other byte (UTF-8
    // sequences too) kept.
    static std::string keyOf(std::string_view text);

    Translator(const Translator&) = delete;
    Translator& operator=(const Translator&) = delete;

private:
    Translator();
    std::map<std::string, std::string> table_;
};
