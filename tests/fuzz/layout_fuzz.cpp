// libFuzzer target for the layout loader: any bytes as a layout file. The
// loader either builds a tree or returns an error; a crash or a sanitizer
// report (an out-of-range conversion of a number, say) is a finding.
// Regressions live in tests/fuzz/layout_corpus and are replayed by the
// backend tests on every run.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/layout/LayoutLoader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string xml(reinterpret_cast<const char*>(data), size);
    engine::LayoutResult result = engine::LayoutLoader::parse(xml, "fuzz.csb");
    if (!result && result.error.empty()) __builtin_trap();  // a failure must say why
    return 0;
}
