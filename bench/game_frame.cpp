// Frames of a running game on the largest location of the sample pack, in
// a 1480 x 768 offscreen window: the picture held still, zoomed in, panned
// across at the largest zoom and zoomed out again along a fixed path. Ours
// is a whole frame (the engine's update, the scene walked into a queue, the
// batched GL ES 2 draw, the swap); SDL_Renderer then draws, in another
// window of the same size, the very quads our frames drew (same pictures,
// same corners, colours and clips, recorded from our scene frame by frame),
// batched by picture as its own batching would. Ours skips the cells of a
// large picture that show nothing and draws an opaque one without blending
// (the picture's coverage, measured when it was decoded); SDL_Renderer draws
// every pixel of the quads it is given. Offscreen a present shows
// nothing, so both sides finish every frame (a software driver would
// otherwise drop frames that a later clear makes invisible).
//
// Prints a table of frames per second by phase with ours / SDL, then
// name=value lines (fps_<phase>_ours, fps_<phase>_sdl, ratio_<phase>,
// ratio_min).

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <filesystem>
#include <map>
#include <unordered_map>

#include "GameBench.h"
#include "core/DesignSettings.h"
#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "engine/render/RenderQueue.h"
#include "engine/render/Texture2D.h"
#include "game/PanZoomLayer.h"

namespace {

constexpr int kW = 1480, kH = 768;

struct Phase {
    const char* name;
    int frames;
    // Scale and picture position (as a share of the pan range) at the
    // phase's start and end, eased linearly.
    float scale0, scale1;
    float pan0, pan1;
};

const Phase kPhases[] = {
    {"still", 180, 1.f, 1.f, 0.5f, 0.5f},
    {"zoom_in", 180, 1.f, 0.f, 0.5f, 0.5f},  // 0 stands for the largest scale
    {"pan", 300, 0.f, 0.f, 0.f, 1.f},
    {"zoom_out", 180, 0.f, 1.f, 1.f, 0.5f},
};

// The quads of one frame, as drawn.
struct Frame {
    std::vector<engine::RenderCommand> commands;
};

// Puts the pan-zoom layer where the phase is at `t` (0..1): at the phase's
// scale, and at its share of the horizontal range the pan bounds allow at
// that scale, vertically in the middle of its range.
void place(PanZoomLayer& layer, const Phase& p, float t) {
    const float maxScale = layer.GetMaxScale();
    auto scaleOf = [&](float s) { return s == 0.f ? maxScale : s; };
    layer.setScale(scaleOf(p.scale0) + (scaleOf(p.scale1) - scaleOf(p.scale0)) * t, 0.f);
    constexpr float kFar = 1e6f;
    layer.setPosition(engine::Vec2{kFar, kFar});
    const engine::Vec2 hi = layer.getPosition();
    layer.setPosition(engine::Vec2{-kFar, -kFar});
    const engine::Vec2 lo = layer.getPosition();
    const float share = p.pan0 + (p.pan1 - p.pan0) * t;
    layer.setPosition(engine::Vec2{hi.x + (lo.x - hi.x) * share, 0.5f * (hi.y + lo.y)});
}

struct SdlSide {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unordered_map<const engine::Texture2D*, SDL_Texture*> textures;
    SDL_Texture* white = nullptr;
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    SdlSide() {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        // The same surface as ours (colour only, no depth or stencil): the
        // GL attributes our window was made with are still set.
        window = SDL_CreateWindow("sdl", 0, 0, kW, kH, SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "bench_game_frame: no SDL_Renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        const uint8_t px[4] = {255, 255, 255, 255};
        white = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        SDL_UpdateTexture(white, nullptr, px, 4);
        SDL_SetTextureBlendMode(white, SDL_BLENDMODE_BLEND);
    }
    ~SdlSide() {
        for (auto& [k, t] : textures) SDL_DestroyTexture(t);
        SDL_DestroyTexture(white);
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }
    // The same pixels, uploaded once (before the clock runs).
    void upload(const engine::Texture2D* tex) {
        if (!tex || textures.count(tex)) return;
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                           tex->getPixelsWide(), tex->getPixelsHigh());
        SDL_UpdateTexture(t, nullptr, tex->getPixels().data(), tex->getPixelsWide() * 4);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        textures[tex] = t;
    }
    void flush(SDL_Texture* tex) {
        if (!indices.empty())
            SDL_RenderGeometry(renderer, tex, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
        vertices.clear();
        indices.clear();
    }
    void draw(const Frame& f) {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_Texture* current = nullptr;
        std::vector<SDL_Rect> clips;
        for (const auto& c : f.commands) {
            switch (c.type) {
                case engine::RenderCommandType::Quad: {
                    SDL_Texture* tex = c.texture ? textures[c.texture] : white;
                    if (tex != current) {
                        flush(current);
                        current = tex;
                    }
                    const int base = static_cast<int>(vertices.size());
                    for (const auto& v : c.v)
                        vertices.push_back(SDL_Vertex{SDL_FPoint{v.x, kH - v.y}, SDL_Color{v.r, v.g, v.b, v.a},
                                                      SDL_FPoint{v.u, v.v}});
                    for (int i : {0, 1, 2, 2, 1, 3}) indices.push_back(base + i);
                    break;
                }
                case engine::RenderCommandType::Line:
                    flush(current);
                    SDL_SetRenderDrawColor(renderer, c.v[0].r, c.v[0].g, c.v[0].b, c.v[0].a);
                    SDL_RenderDrawLineF(renderer, c.v[0].x, kH - c.v[0].y, c.v[1].x, kH - c.v[1].y);
                    break;
                case engine::RenderCommandType::PushClip: {
                    flush(current);
                    SDL_Rect r{static_cast<int>(c.clip.origin.x), static_cast<int>(kH - c.clip.getMaxY()),
                               static_cast<int>(c.clip.size.width), static_cast<int>(c.clip.size.height)};
                    if (!clips.empty()) SDL_IntersectRect(&clips.back(), &r, &r);
                    clips.push_back(r);
                    SDL_RenderSetClipRect(renderer, &clips.back());
                    break;
                }
                case engine::RenderCommandType::PopClip:
                    flush(current);
                    if (!clips.empty()) clips.pop_back();
                    SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
                    break;
            }
        }
        flush(current);
        SDL_RenderPresent(renderer);
        // Offscreen a present shows nothing; the frame is done when drawn,
        // as ours is (the host finishes every offscreen frame).
        glFinish();
    }
    void finish() {
        uint8_t px[4];
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    }
};

}  // namespace

int main() {
    game_bench::DataFolder data;
    game_bench::installPlatform(data);
    std::map<std::string, std::pair<double, double>> fps;  // phase -> ours, SDL
    std::vector<std::pair<const Phase*, std::vector<Frame>>> recorded;
    std::string location;
    {
        game_bench::Window window(kW, kH);
        AppDelegate app;
        if (!game_bench::launchToMenu(app)) return 1;
        location = game_bench::largestLocation();
        game_bench::goGame(location);
        for (int i = 0; i < 400 && !game_bench::gameBuilt(); ++i) window.frame();
        if (!game_bench::gameBuilt()) {
            std::fprintf(stderr, "bench_game_frame: the game scene never built\n");
            return 1;
        }
        for (int i = 0; i < 120; ++i) window.frame();  // the panel fills, every picture uploaded
        PanZoomLayer& layer = *game_bench::runningGame()->getPanZoomLayer();
        auto& renderer = window.host().renderer();

        // A first pass records what every frame of the path draws (and warms
        // both sides); then each phase runs on ours and at once on SDL, three
        // times, and the best of each side counts, so that both see the same
        // machine load.
        engine::RenderQueue copy;
        for (const Phase& p : kPhases) {
            std::vector<Frame> frames;
            frames.reserve(static_cast<size_t>(p.frames));
            for (int i = 0; i < p.frames; ++i) {
                place(layer, p, static_cast<float>(i) / static_cast<float>(p.frames - 1));
                window.frame();
                copy.clear();
                copy.build(*game_bench::director()->getRunningScene());
                frames.push_back(Frame{copy.commands()});
            }
            recorded.emplace_back(&p, std::move(frames));
        }
        SdlSide sdl;
        for (const auto& [p, frames] : recorded)
            for (const auto& f : frames)
                for (const auto& c : f.commands)
                    if (c.type == engine::RenderCommandType::Quad) sdl.upload(c.texture);
        for (int rep = 0; rep < 3; ++rep)
            for (const auto& [p, frames] : recorded) {
                window.host().makeCurrent();
                double t0 = game_bench::nowSeconds();
                for (int i = 0; i < p->frames; ++i) {
                    place(layer, *p, static_cast<float>(i) / static_cast<float>(p->frames - 1));
                    window.frame();
                }
                (void)renderer.readPixel(0, 0);
                const double ours = p->frames / (game_bench::nowSeconds() - t0);

                sdl.draw(frames.front());
                t0 = game_bench::nowSeconds();
                for (const auto& f : frames) sdl.draw(f);
                sdl.finish();
                const double theirs = static_cast<double>(frames.size()) / (game_bench::nowSeconds() - t0);
                auto& best = fps[p->name];
                best.first = std::max(best.first, ours);
                best.second = std::max(best.second, theirs);
            }
        window.host().makeCurrent();
        size_t quads = 0;
        for (const auto& c : recorded.front().second.front().commands) quads += c.type == engine::RenderCommandType::Quad;
        // Ours, as its last frame drew: draw calls and the quads they drew
        // (hidden parts skipped, a picture in pages drawn page by page).
        std::printf("ours: %u draw calls, %u quads\n", renderer.lastFrameStats().drawCalls,
                    renderer.lastFrameStats().quads);
        std::printf("location %s, %zu quads a frame, %ld cores\n", location.c_str(), quads,
                    sysconf(_SC_NPROCESSORS_ONLN));
    }
    std::printf("\n%10s %12s %12s %10s\n", "phase", "ours fps", "SDL fps", "ours/SDL");
    double minRatio = 1e9;
    for (const Phase& p : kPhases) {
        const auto [o, s] = fps[p.name];
        minRatio = std::min(minRatio, o / s);
        std::printf("%10s %12.1f %12.1f %10.2f\n", p.name, o, s, o / s);
    }
    for (const Phase& p : kPhases) {
        const auto [o, s] = fps[p.name];
        std::printf("fps_%s_ours=%.1f\nfps_%s_sdl=%.1f\nratio_%s=%.3f\n", p.name, o, p.name, s, p.name, o / s);
    }
    std::printf("ratio_min=%.3f\n", minRatio);
    return 0;
}
