/*
 * Holds the one installed text backend and passes measuring on to it. Without a backend, measure()
 * returns the style's own dimensions and warns once per process.
 */
#include "engine/text/TextRasterizer.h"

#include "engine/core/Log.h"

namespace engine {

namespace {
std::shared_ptr<ITextRasterizer>& current() {
    static std::shared_ptr<ITextRasterizer> r;
    return r;
}
bool& warned() {
    static bool w = false;
    return w;
}
uint64_t& installs() {
    static uint64_t n = 0;
    return n;
}
}  // namespace

void TextRasterizer::install(std::shared_ptr<ITextRasterizer> rasterizer) {
    current() = std::move(rasterizer);
    // Counts installs of null or of the same backend too, so a caller can compare generation()
    // values to notice that measurements may be stale.
    ++installs();
}

uint64_t TextRasterizer::generation() { return installs(); }

ITextRasterizer* TextRasterizer::get() { return current().get(); }

Size TextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    if (ITextRasterizer* r = get()) return r->measure(utf8, style);
    if (!warned()) {
        warned() = true;
        ENGINE_LOG_WARN("TextRasterizer: no text backend installed; text has no size of its own");
    }
    return style.dimensions;
}

}  // namespace engine
