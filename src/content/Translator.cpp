/*
 * Looks up texts in one language table that is read when the single instance is first built. The
 * chosen code and the loaded flag live outside that instance, so useLanguage and getTableCode can
 * work before it exists without reading a file. Once it exists, useLanguage swaps the table in
 * place, and keys pass through keyOf both on loading and on lookup so that they match.
 */
#include "content/Translator.h"

#include "content/ContentError.h"
#include "content/XmlFile.h"
#include "engine/core/Log.h"
#include "engine/platform/Device.h"

Translator* Translator::getInstance() {
    static Translator instance;
    return &instance;
}

std::string Translator::tableCodeFor(const std::string& deviceLanguage) {
    return deviceLanguage == "ru" ? "ru" : "en";
}

std::string& Translator::chosen() {
    static std::string code;
    return code;
}

bool& Translator::loaded() {
    static bool read = false;
    return read;
}

Translator::Translator() {
    code_ = chosen().empty() ? tableCodeFor(engine::Device::getLanguageCode()) : chosen();
    try {
        table_ = readWords(XmlFile::read(pathFor(code_)));
    } catch (const ContentError& e) {
        ENGINE_LOG_ERROR("content: %s", e.what());
        throw;
    }
    // Reached only after a successful read. If the constructor throws, the flag stays false and
    // the next getInstance call tries the file again.
    loaded() = true;
}

std::string Translator::getTableCode() {
    if (loaded()) return getInstance()->code_;
    return chosen().empty() ? tableCodeFor(engine::Device::getLanguageCode()) : chosen();
}

bool Translator::useLanguage(const std::string& code) {
    if (!code.empty() && code != "en" && code != "ru") {
        ENGINE_LOG_ERROR("content: there is no language table \"%s\"; the language stays as it is", code.c_str());
        return false;
    }
    if (!loaded()) {
        // Nothing is read yet: the first lookup reads the chosen table.
        chosen() = code;
        return true;
    }
    Translator& self = *getInstance();
    const std::string next = code.empty() ? tableCodeFor(engine::Device::getLanguageCode()) : code;
    // With "en" in use, an empty code on a German device also resolves to "en", so no file is read
    // again.
    if (next != self.code_) {
        try {
            // The new table is built completely before it is assigned, so a throw leaves the old
            // table and code_ still matching.
            self.table_ = readWords(XmlFile::read(pathFor(next)));
        } catch (const ContentError& e) {
            ENGINE_LOG_ERROR("content: %s; the language stays as it is", e.what());
            return false;
        }
        self.code_ = next;
    }
    chosen() = code;
    return true;
}

const std::string& Translator::t(const std::string& key) const {
    auto it = table_.find(keyOf(key));
    return it != table_.end() ? it->second : key;
}

std::string Translator::keyOf(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

std::map<std::string, std::string> Translator::readWords(const XmlFile& file) {
    std::map<std::string, std::string> table;
    file.root("words").forEach("word", [&](const XmlElement& word) {
        std::string key = keyOf(word.attr("key"));
        table[std::move(key)] = word.text("value");
    });
    return table;
}
