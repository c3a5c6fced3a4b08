// Build-time picture tool of the content pack. Each invocation makes one
// picture (or one picture pair) so the build system can rebuild exactly what
// changed:
//   packtool svg <in.svg> <out.png>
//   packtool emoji <font.ttf> <codepoint-hex> <size> <out.png> [<silhouette.png>]
//   packtool object <font.ttf> <codepoint-hex> <size> <grade> <out.png> [<silhouette.png>]
//   packtool silhouette <in.png> <out.png>
//   packtool stamp <picture.png> <scenery.txt> <pack-dir> <out.png>
//   packtool grey <in.png> <out.png>
//   packtool scale <in.png> <width> <height> <out.png>
//   packtool thumb <in.png> <width> <height> <out.png>
//   packtool compose <background.png> <picture.png> <fraction> <out.png>
//   packtool banner <background.png|svg> <font.ttf> <px> <RRGGBB> <y-fraction> <text> <out.png>
// Output folders are created as needed. Exit status 0 on success, 1 with a
// message on standard error otherwise.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <lcms2.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Pictures are handled as straight (non-premultiplied) RGBA in memory.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;  // r, g, b, a
    uint8_t* at(int x, int y) { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
    const uint8_t* at(int x, int y) const { return &px[(static_cast<size_t>(y) * w + x) * 4]; }
};

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "packtool: %s\n", what.c_str());
    std::exit(1);
}

Picture fromSurface(SDL_Surface* s) {
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!c) fail(std::string("cannot convert surface: ") + SDL_GetError());
    Picture p;
    p.w = c->w;
    p.h = c->h;
    p.px.resize(static_cast<size_t>(p.w) * p.h * 4);
    SDL_LockSurface(c);
    for (int y = 0; y < p.h; ++y)
        std::copy_n(static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * c->pitch,
                    static_cast<size_t>(p.w) * 4, p.px.data() + static_cast<size_t>(y) * p.w * 4);
    SDL_UnlockSurface(c);
    SDL_FreeSurface(c);
    return p;
}

Picture load(const std::string& path) {
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) fail("cannot load " + path + ": " + IMG_GetError());
    Picture p = fromSurface(s);
    SDL_FreeSurface(s);
    return p;
}

void putU32(std::string& out, uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<char>((v >> shift) & 0xffu));
}

void putChunk(std::string& out, const char* type, const std::string& data) {
    putU32(out, static_cast<uint32_t>(data.size()));
    const size_t start = out.size();
    out.append(type, 4);
    out += data;
    putU32(out, static_cast<uint32_t>(
                    crc32(0, reinterpret_cast<const Bytef*>(out.data() + start), static_cast<uInt>(out.size() - start))));
}

// An RGBA8 PNG. The pack's pictures are flat-coloured drawings: each row
// stored as its difference to the pixel on the left, deflated fast, makes
// files about as small as a general encoder's in a fraction of its time
// (the large location pictures dominate the pack's build).
void save(const Picture& p, const std::string& path) {
    std::filesystem::path out(path);
    if (out.has_parent_path()) std::filesystem::create_directories(out.parent_path());
    const size_t row = static_cast<size_t>(p.w) * 4;
    std::string raw((row + 1) * static_cast<size_t>(p.h), '\0');
    for (int y = 0; y < p.h; ++y) {
        const uint8_t* src = p.px.data() + static_cast<size_t>(y) * row;
        char* dst = raw.data() + static_cast<size_t>(y) * (row + 1);
        dst[0] = 1;  // filter: Sub
        for (size_t i = 0; i < row; ++i)
            dst[i + 1] = static_cast<char>(static_cast<uint8_t>(src[i] - (i >= 4 ? src[i - 4] : 0)));
    }
    uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(packedSize, '\0');
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize, reinterpret_cast<const Bytef*>(raw.data()),
                  static_cast<uLong>(raw.size()), 3) != Z_OK)
        fail("cannot compress " + path);
    packed.resize(packedSize);

    std::string header;
    putU32(header, static_cast<uint32_t>(p.w));
    putU32(header, static_cast<uint32_t>(p.h));
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, standard filters, no interlace
    std::string file("\x89PNG\r\n\x1a\n", 8);
    putChunk(file, "IHDR", header);
    putChunk(file, "IDAT", packed);
    putChunk(file, "IEND", "");
    std::ofstream f(path, std::ios::binary);
    if (!f.write(file.data(), static_cast<std::streamsize>(file.size())))
        fail("cannot write " + path);
}

// Area-averaging resample with premultiplied alpha, so that transparent
// pixels do not bleed dark fringes into the result and large reductions
// (scene to thumbnail) stay smooth.
Picture resample(const Picture& src, int w, int h) {
    Picture dst;
    dst.w = w;
    dst.h = h;
    dst.px.assign(static_cast<size_t>(w) * h * 4, 0);
    const double sx = static_cast<double>(src.w) / w, sy = static_cast<double>(src.h) / h;
    for (int y = 0; y < h; ++y) {
        const double y0 = y * sy, y1 = (y + 1) * sy;
        for (int x = 0; x < w; ++x) {
            const double x0 = x * sx, x1 = (x + 1) * sx;
            double acc[4] = {0, 0, 0, 0}, area = 0;
            for (int yy = static_cast<int>(y0); yy < std::min(src.h, static_cast<int>(std::ceil(y1))); ++yy) {
                const double wy = std::min<double>(yy + 1, y1) - std::max<double>(yy, y0);
                for (int xx = static_cast<int>(x0); xx < std::min(src.w, static_cast<int>(std::ceil(x1))); ++xx) {
                    const double wx = std::min<double>(xx + 1, x1) - std::max<double>(xx, x0);
                    const double wgt = wx * wy;
                    const uint8_t* p = src.at(xx, yy);
                    const double a = p[3] / 255.0;
                    acc[0] += p[0] * a * wgt;
                    acc[1] += p[1] * a * wgt;
                    acc[2] += p[2] * a * wgt;
                    acc[3] += a * wgt;
                    area += wgt;
                }
            }
            uint8_t* d = dst.at(x, y);
            if (area <= 0 || acc[3] <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>(std::clamp(acc[c] / acc[3], 0.0, 255.0));
            d[3] = static_cast<uint8_t>(std::clamp(acc[3] / area * 255.0 + 0.5, 0.0, 255.0));
        }
    }
    return dst;
}

// Crops fully transparent borders so that the picture's size is the object's
// own size (the touch area of an object button follows it).
Picture trim(const Picture& p) {
    int x0 = p.w, y0 = p.h, x1 = -1, y1 = -1;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            if (p.at(x, y)[3] > 8) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    if (x1 < 0) fail("picture is fully transparent");
    Picture c;
    c.w = x1 - x0 + 1;
    c.h = y1 - y0 + 1;
    c.px.resize(static_cast<size_t>(c.w) * c.h * 4);
    for (int y = 0; y < c.h; ++y)
        std::copy_n(p.at(x0, y0 + y), static_cast<size_t>(c.w) * 4, c.at(0, y));
    return c;
}

// Scales the picture so that its longer side is `size`, keeping its aspect.
Picture fitLongSide(const Picture& p, int size) {
    const double k = std::min(static_cast<double>(size) / p.w, static_cast<double>(size) / p.h);
    const int w = std::max(1, static_cast<int>(std::lround(p.w * k)));
    const int h = std::max(1, static_cast<int>(std::lround(p.h * k)));
    return resample(p, w, h);
}

// The panel picture of an object: its shape in one dark ink with a thin
// light rim, so the player matches outlines rather than colours.
Picture silhouette(const Picture& p) {
    Picture s = p;
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const uint8_t a = p.at(x, y)[3];
            uint8_t* d = s.at(x, y);
            // Edge pixels (partly transparent, or next to transparency) get the rim colour.
            bool edge = a < 250;
            for (int dy = -2; dy <= 2 && !edge; ++dy)
                for (int dx = -2; dx <= 2 && !edge; ++dx) {
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= p.w || yy >= p.h || p.at(xx, yy)[3] < 40) edge = true;
                }
            if (edge) {
                d[0] = 0xf7; d[1] = 0xe7; d[2] = 0xc4;
            } else {
                d[0] = 0x2b; d[1] = 0x24; d[2] = 0x3f;
            }
            d[3] = a;
        }
    return s;
}

// Closed rooms in the menu: desaturated and dimmed towards the night palette.
Picture grey(const Picture& p) {
    Picture g = p;
    for (size_t i = 0; i < g.px.size(); i += 4) {
        const double l = 0.30 * g.px[i] + 0.59 * g.px[i + 1] + 0.11 * g.px[i + 2];
        const double r = l * 0.55 + 0x1f * 0.35, gg = l * 0.55 + 0x2a * 0.35, b = l * 0.55 + 0x4a * 0.45;
        g.px[i] = static_cast<uint8_t>(std::clamp(r, 0.0, 255.0));
        g.px[i + 1] = static_cast<uint8_t>(std::clamp(gg, 0.0, 255.0));
        g.px[i + 2] = static_cast<uint8_t>(std::clamp(b, 0.0, 255.0));
    }
    return g;
}

void blendOver(Picture& dst, const Picture& src, int ox, int oy) {
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) {
            const int dx = ox + x, dy = oy + y;
            if (dx < 0 || dy < 0 || dx >= dst.w || dy >= dst.h) continue;
            const uint8_t* s = src.at(x, y);
            uint8_t* d = dst.at(dx, dy);
            const double sa = s[3] / 255.0, da = d[3] / 255.0;
            const double oa = sa + da * (1 - sa);
            if (oa <= 0) continue;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<uint8_t>((s[c] * sa + d[c] * da * (1 - sa)) / oa);
            d[3] = static_cast<uint8_t>(oa * 255.0 + 0.5);
        }
}

// How an emoji is drawn into a scene: its colours are pulled toward the
// scene's key colour and its lightness range narrowed around the key's, so
// that a glossy sticker takes the scene's palette and light. Written
// "RRGGBB/pull/chroma/contrast": the key colour; how far (0..1) hue and
// saturation move to the key's; the share of its own saturation kept; the
// share of its lightness range kept around the key's lightness.
struct Grade {
    double key[3] = {0, 0, 0};  // Lab
    double pull = 0, chroma = 1, contrast = 1;
};

class LabTransforms {
  public:
    LabTransforms() {
        cmsHPROFILE srgb = cmsCreate_sRGBProfile();
        cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
        toLab_ = cmsCreateTransform(srgb, TYPE_RGBA_8, lab, TYPE_Lab_DBL, INTENT_RELATIVE_COLORIMETRIC, 0);
        fromLab_ = cmsCreateTransform(lab, TYPE_Lab_DBL, srgb, TYPE_RGB_8, INTENT_RELATIVE_COLORIMETRIC, 0);
        cmsCloseProfile(srgb);
        cmsCloseProfile(lab);
        if (!toLab_ || !fromLab_) fail("Little CMS cannot make the sRGB and Lab transforms");
    }
    ~LabTransforms() {
        cmsDeleteTransform(toLab_);
        cmsDeleteTransform(fromLab_);
    }
    void toLab(const uint8_t* rgba, size_t n, cmsCIELab* out) const { cmsDoTransform(toLab_, rgba, out, static_cast<cmsUInt32Number>(n)); }
    void toRgb(const cmsCIELab* lab, size_t n, uint8_t* rgb) const { cmsDoTransform(fromLab_, lab, rgb, static_cast<cmsUInt32Number>(n)); }

  private:
    cmsHTRANSFORM toLab_ = nullptr, fromLab_ = nullptr;
};

Grade parseGrade(const std::string& text, const LabTransforms& lab) {
    unsigned rgb = 0;
    double pull = 0, chroma = 0, contrast = 0;
    char tail = 0;
    if (std::sscanf(text.c_str(), "%6x/%lf/%lf/%lf%c", &rgb, &pull, &chroma, &contrast, &tail) != 4 ||
        pull < 0 || pull > 1 || chroma < 0 || chroma > 2 || contrast < 0 || contrast > 2)
        fail("bad grade (RRGGBB/pull/chroma/contrast): " + text);
    const uint8_t px[4] = {static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb), 255};
    cmsCIELab key;
    lab.toLab(px, 1, &key);
    Grade g;
    g.key[0] = key.L;
    g.key[1] = key.a;
    g.key[2] = key.b;
    g.pull = pull;
    g.chroma = chroma;
    g.contrast = contrast;
    return g;
}

void applyGrade(Picture& p, const Grade& g, const LabTransforms& lab) {
    const size_t n = static_cast<size_t>(p.w) * p.h;
    std::vector<cmsCIELab> px(n);
    lab.toLab(p.px.data(), n, px.data());
    for (cmsCIELab& c : px) {
        c.L = std::clamp(g.key[0] + (c.L - g.key[0]) * g.contrast, 0.0, 100.0);
        c.a = c.a * g.chroma * (1 - g.pull) + g.key[1] * g.pull;
        c.b = c.b * g.chroma * (1 - g.pull) + g.key[2] * g.pull;
    }
    std::vector<uint8_t> rgb(n * 3);
    lab.toRgb(px.data(), n, rgb.data());
    for (size_t i = 0; i < n; ++i)
        for (int k = 0; k < 3; ++k) p.px[i * 4 + k] = rgb[i * 3 + k];
}

// A location picture with its clutter drawn in, as the layout draws it
// (for the menu's and the diary's pictures of the room): each "clutter"
// line of the scenery file (NAME PICTURE X Y SCALE ROTATION FLIP R G B, in
// layout units with y up) puts that pack picture, tinted, scaled, turned
// clockwise and mirrored, with its centre at the point. The location
// picture spans the 1480 x 688 frame whatever its pixel size.
Picture stamp(Picture bg, const std::string& sceneryPath, const std::string& packDir) {
    std::ifstream in(sceneryPath);
    if (!in) fail("cannot read " + sceneryPath);
    const double k = bg.w / 1480.0;  // pixels per layout unit
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        char name[256], picture[512];
        double x = 0, y = 0, scale = 0, rot = 0;
        int flip = 0, r = 0, g = 0, b = 0;
        if (line.rfind("clutter ", 0) != 0) continue;
        if (std::sscanf(line.c_str(), "clutter %255s %511s %lf %lf %lf %lf %d %d %d %d", name, picture, &x, &y, &scale,
                        &rot, &flip, &r, &g, &b) != 10 || scale <= 0)
            fail(sceneryPath + ":" + std::to_string(number) + ": not a clutter line: " + line);
        const Picture item = load(packDir + "/" + picture);
        const double cx = x * k, cy = (688.0 - y) * k, s = scale * k;
        const double c = std::cos(rot * M_PI / 180.0), sn = std::sin(rot * M_PI / 180.0);
        const double half = 0.5 * std::hypot(item.w, item.h) * s;
        for (int py = std::max(0, static_cast<int>(cy - half)); py < std::min(bg.h, static_cast<int>(cy + half) + 1); ++py)
            for (int px = std::max(0, static_cast<int>(cx - half)); px < std::min(bg.w, static_cast<int>(cx + half) + 1); ++px) {
                // Back from the frame into the item's picture: undo the turn, then the scale.
                const double dx = px + 0.5 - cx, dy = py + 0.5 - cy;
                double u = (dx * c + dy * sn) / s, v = (-dx * sn + dy * c) / s;
                if (flip) u = -u;
                const int iu = static_cast<int>(std::floor(u + item.w / 2.0)), iv = static_cast<int>(std::floor(v + item.h / 2.0));
                if (iu < 0 || iv < 0 || iu >= item.w || iv >= item.h) continue;
                const uint8_t* src = item.at(iu, iv);
                const double a = src[3] / 255.0;
                if (a <= 0) continue;
                uint8_t* d = bg.at(px, py);
                const int tint[3] = {r, g, b};
                for (int ch = 0; ch < 3; ++ch)
                    d[ch] = static_cast<uint8_t>(std::clamp(src[ch] * tint[ch] / 255.0 * a + d[ch] * (1 - a), 0.0, 255.0));
            }
    }
    return bg;
}

void requireGlyph(const std::string& fontPath, uint32_t cp) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), 109);
    if (!font) fail("cannot open font " + fontPath + ": " + TTF_GetError());
    const bool ok = TTF_GlyphIsProvided32(font, cp) != 0;
    TTF_CloseFont(font);
    if (!ok) fail("the font has no picture for U+" + std::to_string(cp));
}

Picture renderText(const std::string& fontPath, int px, SDL_Color colour, const std::string& text) {
    TTF_Font* font = TTF_OpenFont(fontPath.c_str(), px);
    if (!font) fail("cannot open font " + fontPath + ": " + TTF_GetError());
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (!s) fail(std::string("cannot render text: ") + TTF_GetError());
    Picture p = fromSurface(s);
    SDL_FreeSurface(s);
    TTF_CloseFont(font);
    return p;
}

std::string utf8(uint32_t cp) {
    std::string out;
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return out;
}

int toInt(const char* s) {
    char* end = nullptr;
    const long v = std::strtol(s, &end, 10);
    if (!end || *end || v <= 0 || v > 8192) fail(std::string("bad size: ") + s);
    return static_cast<int>(v);
}

int usage() {
    std::fprintf(stderr,
                 "usage: packtool svg IN OUT | emoji FONT HEX SIZE OUT [SILHOUETTE] |\n"
                 "       object FONT HEX SIZE RRGGBB/PULL/CHROMA/CONTRAST OUT [SILHOUETTE] | silhouette IN OUT |\n"
                 "       stamp PICTURE SCENERY PACKDIR OUT |\n"
                 "       grey IN OUT | scale IN W H OUT | thumb IN W H OUT | compose BG FG FRACTION OUT | banner BG FONT PX RRGGBB YFRAC TEXT OUT\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    const std::string cmd = argv[1];
    if (SDL_Init(0) != 0) fail(SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    if (TTF_Init() != 0) fail(TTF_GetError());

    if (cmd == "svg" && argc == 4) {
        save(load(argv[2]), argv[3]);
    } else if (cmd == "emoji" && (argc == 6 || argc == 7)) {
        const uint32_t cp = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
        requireGlyph(argv[2], cp);
        // Colour emoji fonts carry one bitmap strike; asking for it exactly avoids rescaling twice.
        Picture glyph = trim(renderText(argv[2], 109, SDL_Color{255, 255, 255, 255}, utf8(cp)));
        Picture pic = fitLongSide(glyph, toInt(argv[4]));
        save(pic, argv[5]);
        if (argc == 7) save(silhouette(pic), argv[6]);
    } else if (cmd == "object" && (argc == 7 || argc == 8)) {
        const uint32_t cp = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 16));
        requireGlyph(argv[2], cp);
        const LabTransforms lab;
        const Grade grade = parseGrade(argv[5], lab);
        Picture pic = fitLongSide(trim(renderText(argv[2], 109, SDL_Color{255, 255, 255, 255}, utf8(cp))), toInt(argv[4]));
        applyGrade(pic, grade, lab);
        save(pic, argv[6]);
        if (argc == 8) save(silhouette(pic), argv[7]);
    } else if (cmd == "stamp" && argc == 6) {
        save(stamp(load(argv[2]), argv[3], argv[4]), argv[5]);
    } else if (cmd == "silhouette" && argc == 4) {
        save(silhouette(load(argv[2])), argv[3]);
    } else if (cmd == "grey" && argc == 4) {
        save(grey(load(argv[2])), argv[3]);
    } else if (cmd == "scale" && argc == 6) {
        save(resample(load(argv[2]), toInt(argv[3]), toInt(argv[4])), argv[5]);
    } else if (cmd == "thumb" && argc == 6) {
        // Centre crop to the wanted aspect, then resample: menu and diary pictures of a scene.
        Picture src = load(argv[2]);
        const int w = toInt(argv[3]), h = toInt(argv[4]);
        int cw = src.w, ch = src.w * h / w;
        if (ch > src.h) {
            ch = src.h;
            cw = src.h * w / h;
        }
        Picture crop;
        crop.w = cw;
        crop.h = ch;
        crop.px.resize(static_cast<size_t>(cw) * ch * 4);
        const int ox = (src.w - cw) / 2, oy = (src.h - ch) / 2;
        for (int y = 0; y < ch; ++y) std::copy_n(src.at(ox, oy + y), static_cast<size_t>(cw) * 4, crop.at(0, y));
        save(resample(crop, w, h), argv[5]);
    } else if (cmd == "compose" && argc == 6) {
        Picture bg = load(argv[2]);
        const double fraction = std::atof(argv[4]);
        if (fraction <= 0 || fraction > 1) fail(std::string("bad fraction: ") + argv[4]);
        Picture fg = fitLongSide(load(argv[3]), std::max(1, static_cast<int>(std::min(bg.w, bg.h) * fraction)));
        blendOver(bg, fg, (bg.w - fg.w) / 2, (bg.h - fg.h) / 2);
        save(bg, argv[5]);
    } else if (cmd == "banner" && argc == 9) {
        Picture bg = load(argv[2]);
        const unsigned long rgb = std::strtoul(argv[5], nullptr, 16);
        const SDL_Color colour{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8),
                               static_cast<uint8_t>(rgb), 255};
        Picture text = renderText(argv[3], toInt(argv[4]), colour, argv[7]);
        // A soft dark shadow keeps light lettering readable on any background.
        Picture shadow = renderText(argv[3], toInt(argv[4]), SDL_Color{20, 16, 36, 160}, argv[7]);
        const double yf = std::atof(argv[6]);
        if (text.w > bg.w) text = resample(text, bg.w * 9 / 10, text.h * (bg.w * 9 / 10) / text.w);
        if (shadow.w > bg.w) shadow = resample(shadow, text.w, text.h);
        const int ox = (bg.w - text.w) / 2, oy = static_cast<int>(bg.h * yf) - text.h / 2;
        blendOver(bg, shadow, ox + 3, oy + 4);
        blendOver(bg, text, ox, oy);
        save(bg, argv[8]);
    } else {
        return usage();
    }
    TTF_Quit();
    IMG_Quit();
    SDL_Quit();
    return 0;
}
