#pragma once

#include <map>
#include <string>
#include <string_view>

class XmlFile;

// The language table: the player's choice of language when there is one,
// else the device language (Russian devices read "lang/ru.xml", every other
// device "lang/en.xml"). Keys compare without regard to ASCII letter case.
class Translator {
public:
    // Loads the table on first call; a missing or broken language file
    // throws ContentError (logged).
    static Translator* getInstance();

    // The player's choice: "en" or "ru", or "" for the device language.
    // Before the first getInstance it decides which table that loads; after
    // it, a different table is read at once, and texts looked up from then
    // on are in the new language. False, with the table as it was, for a
    // code the game has no table for or a file that cannot be read (logged).
    static bool useLanguage(const std::string& code);
    // "en" or "ru": the table in use (or the one the first lookup will read).
    static std::string getTableCode();

    // The text for `key`, or `key` itself, unchanged, when there is none.
    // The result refers to the table or to the argument: copy it to keep it.
    const std::string& t(const std::string& key) const;

    // "ru" for a Russian device language code, "en" for any other.
    static std::string tableCodeFor(const std::string& deviceLanguage);
    // The languages a table exists for, as a command line names them.
    static constexpr const char* kTableCodes[] = {"en", "ru"};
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
    static std::string& chosen();
    static bool& loaded();
    std::map<std::string, std::string> table_;
    std::string code_;
};
