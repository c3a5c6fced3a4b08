// libFuzzer target for every family of data file the game reads. The first
// input byte picks the reader, the rest is the file. A reader may reject the
// file with ContentError; anything else (a crash, a sanitizer report, another
// exception) is a finding.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>

#include "core/Helper.h"
#include "content/ContentError.h"
#include "pack/ContentParsers.h"
#include "content/Translator.h"
#include "content/XmlFile.h"

namespace {

using Reader = void (*)(const XmlFile&);

const Reader kReaders[] = {
    [](const XmlFile& f) { ContentParsers::locationPaths(f); },
    [](const XmlFile& f) { ContentParsers::location(f); },
    [](const XmlFile& f) { ContentParsers::menuItems(f); },
    [](const XmlFile& f) { ContentParsers::locationRules(f); },
    [](const XmlFile& f) { ContentParsers::adsAward(f); },
    [](const XmlFile& f) { ContentParsers::starTable(f); },
    [](const XmlFile& f) { ContentParsers::starTableFloat(f); },
    [](const XmlFile& f) { ContentParsers::toolDescriptions(f); },
    [](const XmlFile& f) { ContentParsers::toolEnergy(f); },
    [](const XmlFile& f) { ContentParsers::levels(f); },
    [](const XmlFile& f) { ContentParsers::hints(f); },
    [](const XmlFile& f) { ContentParsers::storeProducts(f); },
    [](const XmlFile& f) { ContentParsers::sugetDemands(f); },
    [](const XmlFile& f) { ContentParsers::sugets(f); },
    [](const XmlFile& f) { ContentParsers::currencies(f); },
    [](const XmlFile& f) { ContentParsers::startCurrencies(f); },
    [](const XmlFile& f) { ContentParsers::balance(f); },
    [](const XmlFile& f) { ContentParsers::iaps(f); },
    [](const XmlFile& f) { Translator::readWords(f); },
};
constexpr size_t kReaderCount = sizeof(kReaders) / sizeof(kReaders[0]);

void checkNumberReading(const std::string& text) {
    std::istringstream intStream(text);
    int i = 0;
    const int expectedInt = (intStream >> i) ? i : -12345;
    if (Helper::getValFromString<int>(text, -12345) != expectedInt) std::abort();

    std::istringstream floatStream(text);
    float f = 0.0f;
    const float expectedFloat = (floatStream >> f) ? f : -12345.0f;
    const float actual = Helper::getValFromString<float>(text, -12345.0f);
    if (std::memcmp(&actual, &expectedFloat, sizeof(float)) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Number reading sees every attribute text: it must read what a
    // formatted stream extraction reads, so check it against one.
    if (bytes.size() <= 64) checkNumberReading(std::string(bytes));
    try {
        XmlFile file("fuzz.xml", std::string(bytes));
        kReaders[data[0] % kReaderCount](file);
    } catch (const ContentError&) {
        // Rejected with a message: the expected outcome for bad content.
    }
    return 0;
}
