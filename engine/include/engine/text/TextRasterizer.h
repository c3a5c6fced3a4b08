#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Geometry.h"

namespace engine {

enum class TextHAlignment { LEFT, CENTER, RIGHT };
enum class TextVAlignment { TOP, CENTER, BOTTOM };

// How a piece of text is set. Sizes are design units; one design unit is
// one texel of the rasterised text.
struct TextStyle {
    std::string fontName = "Arial";
    float fontSize = 24.f;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    // Zero width: one line per explicit line break, as wide as it needs.
    // A width wraps words at it. Zero height: as tall as the lines need.
    Size dimensions;
};

// Text rasterised to white glyphs whose alpha carries the coverage; the node
// that draws it colours it through the vertex colour.
struct TextBitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;
};

// Measures and rasterises UTF-8 text. The engine core knows only this
// interface; a backend installs the real one (fonts found by family name).
class ITextRasterizer {
public:
    virtual ~ITextRasterizer() = default;
    // The size the text occupies when set in `style` (dimensions included).
    virtual Size measure(const std::string& utf8, const TextStyle& style) = 0;
    // Fills `out` with exactly measure()'s size, rounded up to whole texels.
    virtual bool rasterize(const std::string& utf8, const TextStyle& style, TextBitmap& out,
                           std::string& error) = 0;
};

// The process-wide rasteriser. Without one, text measures as empty (or as
// its fixed dimensions) and draws nothing; a warning says so once.
class TextRasterizer {
public:
    static void install(std::shared_ptr<ITextRasterizer> rasterizer);
    static ITextRasterizer* get();
    // Counts installs: text rasterised under one generation is not reused
    // under another (the fonts may differ).
    static uint64_t generation();
    static Size measure(const std::string& utf8, const TextStyle& style);
};

}  // namespace engine
