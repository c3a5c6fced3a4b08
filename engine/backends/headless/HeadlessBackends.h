#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture2D.h"
#include "engine/text/TextRasterizer.h"

namespace engine::headless {

// Decodes PNG, JPEG, SVG... with SDL_image into RGBA8. Needs no display.
class SdlImageDecoder : public IImageDecoder {
public:
    bool decode(const std::string& bytes, const std::string& nameForErrors, int& width, int& height,
                std::vector<uint8_t>& rgba, std::string& error) override;
    // SDL keeps an error text per thread that only its own threads free.
    void threadFinished() override;
};

// Where a font family name leads.
struct ResolvedFont {
    std::string file;     // font file on disk
    std::string family;   // family fontconfig chose
    bool bold = false;
    bool fallback = false;  // the name was not known; a default face stands in
};

// Measures and rasterises with SDL_ttf; families are found with fontconfig
// (in a build without it, in a table of the faces the host bundles).
// Faces are cached per file and size, resolutions per name.
class SdlTextRasterizer : public ITextRasterizer {
public:
    SdlTextRasterizer();
    ~SdlTextRasterizer() override;
    Size measure(const std::string& utf8, const TextStyle& style) override;
    bool rasterize(const std::string& utf8, const TextStyle& style, TextBitmap& out, std::string& error) override;

    // Family name -> font file. "Arial Bold" asks for the bold face of
    // "Arial". Unknown names fall back to a default face with one warning.
    // The result stays valid for the rasteriser's life.
    const ResolvedFont& resolve(const std::string& fontName);

    // Where the bundled faces lie, for a build that looks families up in
    // its own table rather than with fontconfig (ignored by the others).
    static void setFontFolder(const std::string& folder);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// Installs the image decoder into the texture cache and the text rasteriser
// process-wide. Safe to call more than once.
void installBackends();

}  // namespace engine::headless
