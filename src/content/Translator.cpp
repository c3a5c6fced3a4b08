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

Translator::Translator() {
    const std::string path = pathFor(tableCodeFor(engine::Device::getLanguageCode()));
    try {
        table_ = readWords(XmlFile::read(path));
    } catch (const ContentError& e) {
        ENGINE_LOG_ERROR("content: %s", e.what());
        throw;
    }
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
