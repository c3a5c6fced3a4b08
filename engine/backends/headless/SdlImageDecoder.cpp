#include <SDL.h>
#include <SDL_image.h>
#include <png.h>

#include <cstring>

#include "headless/HeadlessBackends.h"

namespace engine::headless {

namespace {

// PNG straight into the caller's buffer: the largest pictures (a location's
// is 9 MB decoded) are then held once while they decode, not twice.
bool decodePng(const std::string& bytes, int& width, int& height, std::vector<uint8_t>& rgba, std::string& error) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
        error = std::string("not a PNG libpng can read: ") + image.message;
        return false;
    }
    image.format = PNG_FORMAT_RGBA;
    rgba.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        error = std::string("broken PNG: ") + image.message;
        png_image_free(&image);
        rgba.clear();
        return false;
    }
    width = static_cast<int>(image.width);
    height = static_cast<int>(image.height);
    return true;
}

}  // namespace

bool SdlImageDecoder::decode(const std::string& bytes, const std::string& nameForErrors, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
    static const unsigned char kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    if (bytes.size() > 8 && std::memcmp(bytes.data(), kPngSignature, 8) == 0)
        return decodePng(bytes, width, height, rgba, error);
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        error = SDL_GetError();
        return false;
    }
    SDL_Surface* surface = IMG_Load_RW(rw, 1);
    if (!surface) {
        error = std::string("not a picture SDL_image can read: ") + IMG_GetError();
        return false;
    }
    // RGBA32 is R, G, B, A in memory order whatever the host's endianness.
    // Most pictures decode in it already; the others are converted (a
    // picture at a time is then held three times over, briefly).
    SDL_Surface* conv = surface;
    if (surface->format->format != SDL_PIXELFORMAT_RGBA32) {
        conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(surface);
    }
    if (!conv) {
        error = SDL_GetError();
        return false;
    }
    width = conv->w;
    height = conv->h;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    SDL_LockSurface(conv);
    const auto* src = static_cast<const uint8_t*>(conv->pixels);
    for (int y = 0; y < height; ++y)
        std::memcpy(rgba.data() + static_cast<size_t>(y) * width * 4, src + static_cast<size_t>(y) * conv->pitch,
                    static_cast<size_t>(width) * 4);
    SDL_UnlockSurface(conv);
    SDL_FreeSurface(conv);
    (void)nameForErrors;
    return true;
}

void SdlImageDecoder::threadFinished() { SDL_TLSCleanup(); }

}  // namespace engine::headless
