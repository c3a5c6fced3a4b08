/*
 * Picks a language file from the device language, loads it once into a table and answers lookups
 * from that table for the rest of the run.
 */
#include "content/Translator.h"

#include "content/ContentError.h"
#include "content/ContentParsers.h"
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
        table_ = ContentParsers::words(XmlFile::read(path));
    } catch (const ContentError& e) {
        ENGINE_LOG_ERROR("content: %s", e.what());
        // Rethrowing leaves the static in getInstance() unconstructed, so the next call tries the
        // load again.
        throw;
    }
}

const std::string& Translator::t(const std::string& key) const {
    // Only the argument is lowered here, so an entry is found only if its stored key is
    // lower-case.
    auto it = table_.find(ContentParsers::lowerAscii(key));
    return it != table_.end() ? it->second : key;
}
