#include <SDL.h>
#include <SDL_image.h>

#include <cstring>

#include "headless/HeadlessBackends.h"

namespace engine::headless {

bool SdlImageDecoder::decode(const std::string& bytes, const std::string& nameForErrors, int& width, int& height,
                             std::vector<uint8_t>& rgba, std::string& error) {
    if (bytes.empty()) {
        error = "empty file";
        return false;
    }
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
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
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
