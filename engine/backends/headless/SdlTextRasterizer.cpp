#include <SDL.h>
#include <SDL_ttf.h>
#ifndef ENGINE_FONTS_FROM_TABLE
#include <fontconfig/fontconfig.h>
#endif

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <map>
#include <unordered_map>

#include "engine/core/Log.h"
#include "headless/HeadlessBackends.h"

namespace engine::headless {

namespace {

// Faces the game's layouts name that no free package ships under that name:
// they are set in the closest free family we install.
const std::pair<const char*, const char*> kFamilyStandIns[] = {
    {"americantypewriter", "DejaVu Serif"},
    {"american typewriter", "DejaVu Serif"},
    {"marker felt", "DejaVu Sans"},
    {"markerfelt", "DejaVu Sans"},
};

std::string lower(std::string s) {
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

#ifdef ENGINE_FONTS_FROM_TABLE
// Without fontconfig (the browser build) the families the game names are
// looked up here, in the files the host bundles into its font folder:
// metric-compatible free faces for the commercial names, DejaVu for the
// generic ones. The default face is the first entry of "sans-serif".
struct TableFamily {
    const char* names[5];
    const char* family;
    const char* regular;
    const char* bold;
};
const TableFamily kFontTable[] = {
    {{"arial", "helvetica", "liberation sans"}, "Liberation Sans", "liberation2/LiberationSans-Regular.ttf",
     "liberation2/LiberationSans-Bold.ttf"},
    {{"sans-serif", "sans", "system-ui", "dejavu sans"}, "DejaVu Sans", "dejavu/DejaVuSans.ttf",
     "dejavu/DejaVuSans-Bold.ttf"},
    {{"serif", "dejavu serif"}, "DejaVu Serif", "dejavu/DejaVuSerif.ttf", "dejavu/DejaVuSerif-Bold.ttf"},
};

// Files are named as Debian's font packages lay them out, so the folder is
// Debian's own where those are installed (tests run under Node see the
// machine's files) and the page's copy of the same subfolders in a browser.
std::string& fontFolder() {
    static std::string folder = "/usr/share/fonts/truetype";
    return folder;
}
#else
// Rasterizers alive now; fontconfig is started by the first, finished by the last.
int& fontconfigUsers() {
    static int users = 0;
    return users;
}
#endif

bool isGeneric(const std::string& family) {
    const std::string f = lower(family);
    return f == "sans-serif" || f == "serif" || f == "monospace" || f == "sans" || f == "mono" || f == "system-ui";
}

// Byte length of the UTF-8 sequence starting with `c`.
size_t utf8Len(unsigned char c) {
    if (c < 0x80) return 1;
    if ((c >> 5) == 0x6) return 2;
    if ((c >> 4) == 0xE) return 3;
    if ((c >> 3) == 0x1E) return 4;
    return 1;
}

}  // namespace

struct SdlTextRasterizer::Impl {
    std::unordered_map<std::string, ResolvedFont> resolved;
    struct Face {
        TTF_Font* font = nullptr;
        int px = 0;  // the size it is set to
    };
    std::unordered_map<std::string, Face> faces;  // by font file
    bool ttfReady = false;
    std::string initError;

    TTF_Font* face(const std::string& fontName, float size, std::string& error, SdlTextRasterizer& self) {
        if (!ttfReady) {
            error = initError;
            return nullptr;
        }
        const int px = std::max(1, static_cast<int>(std::lround(size)));
        // A label that changes its text asks for the same face each time.
        if (lastFace && px == lastPx && fontName == lastName) return lastFace;
        const ResolvedFont& rf = self.resolve(fontName);
        if (rf.file.empty()) {
            error = "no font file found for '" + fontName + "'";
            return nullptr;
        }
        // One open face per file, set to the size asked for: each face
        // holds its own copy of the font's tables (about 100 KB), and a
        // scene asks for a dozen sizes.
        auto it = faces.find(rf.file);
        if (it != faces.end()) {
            Face& open = it->second;
            if (open.px != px) {
                if (TTF_SetFontSize(open.font, px) != 0) {
                    error = "cannot set font '" + rf.file + "' to " + std::to_string(px) + " px: " + TTF_GetError();
                    return nullptr;
                }
                open.px = px;
            }
            return remember(fontName, px, open.font);
        }
        TTF_Font* f = TTF_OpenFont(rf.file.c_str(), px);
        if (!f) {
            error = "cannot open font file '" + rf.file + "': " + TTF_GetError();
            return nullptr;
        }
        faces.emplace(rf.file, Face{f, px});
        return remember(fontName, px, f);
    }
    TTF_Font* remember(const std::string& name, int px, TTF_Font* f) {
        lastName = name;
        lastPx = px;
        lastFace = f;
        return f;
    }
    std::string lastName;
    int lastPx = 0;
    TTF_Font* lastFace = nullptr;
    // Reused by every measure and rasterise, so steady text changes do not
    // allocate a line list each time.
    std::vector<std::string> lines;
    // Sizes of texts measured before: a scene built again measures the same
    // captions, and each measure shapes every glyph (and wraps, shaping
    // again). A fixed table of slots picked by the key's hash, a new size
    // taking its slot's place: bounded, and since every slot's key has room
    // for a caption from the start, a changing text (a clock) allocates
    // nothing.
    struct Measured {
        std::string key;
        Size size;
        bool valid = false;
    };
    static constexpr size_t kMeasuredSlots = 1024;  // a power of two
    static constexpr size_t kKeyRoom = 64;
    std::vector<Measured> measured = [] {
        std::vector<Measured> slots(kMeasuredSlots);
        for (auto& slot : slots) slot.key.reserve(kKeyRoom);
        return slots;
    }();
    std::string measureKey;

    Measured& slotOf(const std::string& key) {
        return measured[std::hash<std::string>{}(key) & (kMeasuredSlots - 1)];
    }

    void keyOf(const std::string& text, const TextStyle& style) {
        measureKey.clear();
        auto raw = [this](const auto& value) {
            char bytes[sizeof value];
            std::memcpy(bytes, &value, sizeof value);
            measureKey.append(bytes, sizeof value);
        };
        raw(text.size());
        measureKey += text;
        measureKey += style.fontName;
        raw(style.fontSize);
        raw(style.dimensions.width);
        raw(style.dimensions.height);
    }

    static int width(TTF_Font* f, const std::string& s) {
        if (s.empty()) return 0;
        int w = 0, h = 0;
        if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
        return w;
    }

    // Splits at explicit breaks ("\n", "\r\n"), then wraps at `wrap` when it
    // is positive: at spaces, and inside a word only when the word alone is
    // too wide.
    static void layout(TTF_Font* f, const std::string& text, float wrap, std::vector<std::string>& lines) {
        lines.clear();
        size_t start = 0;
        while (start <= text.size()) {
            size_t nl = text.find('\n', start);
            std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
            if (!para.empty() && para.back() == '\r') para.pop_back();
            if (wrap <= 0.f) {
                lines.push_back(para);
            } else {
                wrapParagraph(f, para, static_cast<int>(wrap), lines);
            }
            if (nl == std::string::npos) break;
            start = nl + 1;
        }
    }

    static void wrapParagraph(TTF_Font* f, const std::string& para, int wrap, std::vector<std::string>& lines) {
        std::string line;
        size_t i = 0;
        if (para.empty()) {
            lines.push_back(std::string());
            return;
        }
        while (i < para.size()) {
            size_t sp = para.find(' ', i);
            std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
            std::string candidate = line.empty() ? word : line + " " + word;
            // Shaped once: wrapping a paragraph shapes every growing line.
            const bool fits = width(f, candidate) <= wrap;
            if (fits || line.empty()) {
                if (fits) {
                    line = candidate;
                } else {
                    // A single word wider than the line: break it by characters.
                    std::string piece;
                    for (size_t k = 0; k < word.size();) {
                        const size_t n = utf8Len(static_cast<unsigned char>(word[k]));
                        std::string next = piece + word.substr(k, n);
                        if (!piece.empty() && width(f, next) > wrap) {
                            lines.push_back(piece);
                            piece = word.substr(k, n);
                        } else {
                            piece = next;
                        }
                        k += n;
                    }
                    line = piece;
                }
            } else {
                lines.push_back(line);
                line.clear();
                continue;  // retry the word on a fresh line
            }
            if (sp == std::string::npos) break;
            i = sp + 1;
        }
        lines.push_back(line);
    }
};

SdlTextRasterizer::SdlTextRasterizer() : impl_(std::make_unique<Impl>()) {
    if (TTF_WasInit() == 0 && TTF_Init() != 0) {
        impl_->initError = std::string("SDL_ttf cannot start: ") + TTF_GetError();
        ENGINE_LOG_ERROR("SdlTextRasterizer: %s", impl_->initError.c_str());
    } else {
        impl_->ttfReady = true;
    }
#ifndef ENGINE_FONTS_FROM_TABLE
    // Font look-up keeps a process-wide configuration; the last rasterizer
    // to go releases it, so nothing of fontconfig outlives the text backend.
    if (fontconfigUsers()++ == 0) FcInit();
#endif
}

SdlTextRasterizer::~SdlTextRasterizer() {
    for (auto& kv : impl_->faces) TTF_CloseFont(kv.second.font);
    impl_->faces.clear();
#ifndef ENGINE_FONTS_FROM_TABLE
    if (--fontconfigUsers() == 0) FcFini();
#endif
}

void SdlTextRasterizer::setFontFolder(const std::string& folder) {
#ifdef ENGINE_FONTS_FROM_TABLE
    fontFolder() = folder;
#else
    (void)folder;
#endif
}

const ResolvedFont& SdlTextRasterizer::resolve(const std::string& fontName) {
    auto it = impl_->resolved.find(fontName);
    if (it != impl_->resolved.end()) return it->second;

    ResolvedFont rf;
    std::string family = fontName;
    const std::string l = lower(fontName);
    for (const char* suffix : {" bold", "-bold", "_bold"}) {
        const size_t n = std::strlen(suffix);
        if (l.size() > n && l.compare(l.size() - n, n, suffix) == 0) {
            rf.bold = true;
            family = fontName.substr(0, fontName.size() - n);
            break;
        }
    }
    for (const auto& [name, standIn] : kFamilyStandIns)
        if (lower(family) == name) family = standIn;
    if (family.empty()) family = "sans-serif";

#ifdef ENGINE_FONTS_FROM_TABLE
    auto match = [&](const std::string& fam, std::string& file, std::string& matchedFamily) {
        const std::string wanted = lower(fam);
        const TableFamily* found = &kFontTable[1];
        for (const TableFamily& entry : kFontTable)
            for (const char* name : entry.names)
                if (name && wanted == name) found = &entry;
        file = fontFolder() + "/" + (rf.bold ? found->bold : found->regular);
        matchedFamily = found->family;
    };
    match(family, rf.file, rf.family);
#else
    auto match = [&](const std::string& fam, std::string& file, std::string& matchedFamily) {
        FcPattern* pat = FcPatternCreate();
        FcPatternAddString(pat, FC_FAMILY, reinterpret_cast<const FcChar8*>(fam.c_str()));
        FcPatternAddInteger(pat, FC_WEIGHT, rf.bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
        FcPatternAddBool(pat, FC_SCALABLE, FcTrue);
        FcConfigSubstitute(nullptr, pat, FcMatchPattern);
        FcDefaultSubstitute(pat);
        FcResult result;
        FcChar8* s = nullptr;
        if (FcPattern* m = FcFontMatch(nullptr, pat, &result)) {
            if (FcPatternGetString(m, FC_FILE, 0, &s) == FcResultMatch) file = reinterpret_cast<const char*>(s);
            if (FcPatternGetString(m, FC_FAMILY, 0, &s) == FcResultMatch)
                matchedFamily = reinterpret_cast<const char*>(s);
            FcPatternDestroy(m);
        }
        FcPatternDestroy(pat);
    };
    match(family, rf.file, rf.family);
#endif
    // fontconfig (or the table) always finds something. The name is known
    // when it found the family itself or an alias of it (Arial -> Liberation
    // Sans); an unknown name lands on the same face as the generic default.
    std::string defaultFile, defaultFamily;
    match("sans-serif", defaultFile, defaultFamily);
    const bool known = isGeneric(family) || lower(rf.family) == lower(family) || rf.file != defaultFile;
    rf.fallback = !known;
    if (rf.fallback)
        ENGINE_LOG_WARN("Font '%s' is not installed; '%s' stands in for it", fontName.c_str(), rf.family.c_str());
    return impl_->resolved.emplace(fontName, std::move(rf)).first->second;
}

Size SdlTextRasterizer::measure(const std::string& utf8, const TextStyle& style) {
    Size out = style.dimensions;
    if (utf8.empty()) {
        if (out.height <= 0.f) out.height = 0.f;
        return out;
    }
    impl_->keyOf(utf8, style);
    Impl::Measured& slot = impl_->slotOf(impl_->measureKey);
    if (slot.valid && slot.key == impl_->measureKey) return slot.size;
    std::string error;
    TTF_Font* f = impl_->face(style.fontName, style.fontSize, error, *this);
    if (!f) return style.dimensions;
    std::vector<std::string>& lines = impl_->lines;
    Impl::layout(f, utf8, style.dimensions.width, lines);
    if (out.width <= 0.f) {
        int w = 0;
        for (auto& l : lines) w = std::max(w, Impl::width(f, l));
        out.width = static_cast<float>(w);
    }
    if (out.height <= 0.f) out.height = static_cast<float>(TTF_FontLineSkip(f) * static_cast<int>(lines.size()));
    slot.key.assign(impl_->measureKey);
    slot.size = out;
    slot.valid = true;
    return out;
}

bool SdlTextRasterizer::rasterize(const std::string& utf8, const TextStyle& style, TextBitmap& out,
                                  std::string& error) {
    TTF_Font* f = impl_->face(style.fontName, style.fontSize, error, *this);
    if (!f) return false;
    const Size box = measure(utf8, style);
    out.width = static_cast<int>(std::ceil(box.width));
    out.height = static_cast<int>(std::ceil(box.height));
    // White everywhere, no coverage yet.
    const size_t pixels = static_cast<size_t>(out.width) * out.height;
    out.rgba.resize(pixels * 4);
    static constexpr uint8_t kBlank[4] = {255, 255, 255, 0};
    for (size_t i = 0; i < pixels; ++i) std::memcpy(&out.rgba[i * 4], kBlank, 4);
    if (utf8.empty() || out.width == 0 || out.height == 0) return true;

    std::vector<std::string>& lines = impl_->lines;
    Impl::layout(f, utf8, style.dimensions.width, lines);
    const int skip = TTF_FontLineSkip(f);
    const int block = skip * static_cast<int>(lines.size());
    int y0 = 0;
    if (style.vAlign == TextVAlignment::CENTER) y0 = (out.height - block) / 2;
    if (style.vAlign == TextVAlignment::BOTTOM) y0 = out.height - block;
    const SDL_Color white{255, 255, 255, 255};
    for (size_t li = 0; li < lines.size(); ++li) {
        if (lines[li].empty()) continue;
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, lines[li].c_str(), white);
        if (!glyphs) {
            error = std::string("cannot render text: ") + TTF_GetError();
            return false;
        }
        // Blended text comes as 32-bit pixels with alpha; only the alpha
        // (the coverage) is taken, read in place. Any other layout is
        // converted first.
        const SDL_PixelFormat* fmt = glyphs->format;
        if (fmt->BytesPerPixel != 4 || fmt->Amask != (Uint32{0xFF} << fmt->Ashift)) {
            SDL_Surface* conv = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(glyphs);
            if (!conv) {
                error = SDL_GetError();
                return false;
            }
            glyphs = conv;
        }
        const int shift = glyphs->format->Ashift;
        int x0 = 0;
        if (style.hAlign == TextHAlignment::CENTER) x0 = (out.width - glyphs->w) / 2;
        if (style.hAlign == TextHAlignment::RIGHT) x0 = out.width - glyphs->w;
        const int ly = y0 + skip * static_cast<int>(li);
        // The part of the line's pixels that falls inside the bitmap.
        const int xFrom = std::max(0, -x0), xTo = std::min(glyphs->w, out.width - x0);
        const int yFrom = std::max(0, -ly), yTo = std::min(glyphs->h, out.height - ly);
        SDL_LockSurface(glyphs);
        const auto* src = static_cast<const uint8_t*>(glyphs->pixels);
        for (int y = yFrom; y < yTo; ++y) {
            const uint8_t* row = src + static_cast<size_t>(y) * glyphs->pitch;
            uint8_t* dst = out.rgba.data() + static_cast<size_t>(ly + y) * out.width * 4 + 3;
            for (int x = xFrom; x < xTo; ++x) {
                Uint32 pixel;
                std::memcpy(&pixel, row + static_cast<size_t>(x) * 4, 4);
                const auto a = static_cast<uint8_t>(pixel >> shift);
                uint8_t& d = dst[static_cast<size_t>(x0 + x) * 4];
                d = std::max(d, a);
            }
        }
        SDL_UnlockSurface(glyphs);
        SDL_FreeSurface(glyphs);
    }
    return true;
}

}  // namespace engine::headless
