// N textured sprites drawn per frame, side by side: our GL ES 2 renderer
// (scene-graph sprites, queue built every frame, batched draw) and
// SDL_Renderer drawing the same sprites with the same textures at the same
// pixel size. Every sprite moves each frame on both sides. Each frame ends
// with a buffer swap, as in the game's loop; a one-pixel read-back after the
// last frame makes sure everything queued was drawn before the clock stops. Runs offscreen (EGL pbuffer) unless SDL_VIDEODRIVER says
// otherwise. After the benchmarks, a table of frames per second and the
// ratio ours / SDL.
//
// Draw order groups sprites into runs of one texture (four textures), as a
// scene of pictures mostly is.

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL2/SDL.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <random>
#include <vector>

#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "sdl/SdlHost.h"

using namespace engine;

namespace {

constexpr int kFrameW = 960, kFrameH = 640;
constexpr int kTextures = 4;
constexpr int kTexSize = 32;  // texels
constexpr float kDesignH = 768.f;

// Frames per second by (sprites, sprite size in design units).
std::map<std::pair<int, int>, double> g_oursFps, g_sdlFps;

std::vector<uint8_t> texturePixels(int which) {
    std::vector<uint8_t> px(kTexSize * kTexSize * 4);
    const float r = kTexSize * 0.5f;
    for (int y = 0; y < kTexSize; ++y)
        for (int x = 0; x < kTexSize; ++x) {
            uint8_t* p = &px[(y * kTexSize + x) * 4];
            const float d = std::hypot(x + 0.5f - r, y + 0.5f - r);
            p[0] = static_cast<uint8_t>(60 * which + 40);
            p[1] = static_cast<uint8_t>(255 - 50 * which);
            p[2] = static_cast<uint8_t>(x * 8);
            p[3] = d < r ? 255 : 0;
        }
    return px;
}

struct Layout {
    std::vector<Vec2> base;
    explicit Layout(int n) {
        std::mt19937 rng(42);
        std::uniform_real_distribution<float> x(20.f, 1130.f), y(20.f, 748.f);
        for (int i = 0; i < n; ++i) base.push_back({x(rng), y(rng)});
    }
    static Vec2 wobble(int i, int frame) {
        const float t = frame * 0.05f + i * 0.01f;
        return Vec2{std::sin(t) * 10.f, std::cos(t) * 10.f};
    }
};

// Our renderer on its own offscreen window.
struct Ours {
    std::unique_ptr<sdl::SdlHost> host;
    std::vector<std::shared_ptr<Texture2D>> textures;
    Ours() {
        Director::getInstance()->setDesignResolutionSize(1480.f, kDesignH, ResolutionPolicy::FixedHeight);
        sdl::SdlHost::Config c;
        c.width = kFrameW;
        c.height = kFrameH;
        c.headless = std::getenv("SDL_VIDEODRIVER") == nullptr;
        host = std::make_unique<sdl::SdlHost>(c);
        std::string error;
        if (!host->open(&error)) {
            std::fprintf(stderr, "bench: cannot open the GL host: %s\n", error.c_str());
            std::exit(1);
        }
        for (int t = 0; t < kTextures; ++t)
            textures.push_back(std::make_shared<Texture2D>(kTexSize, kTexSize, texturePixels(t), "bench"));
    }
    ~Ours() {
        host->makeCurrent();
        textures.clear();
    }
    static Ours& get() {
        static Ours o;
        return o;
    }
};

// SDL_Renderer (its GL ES 2 driver when it has one) on another window.
struct Theirs {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::vector<SDL_Texture*> textures;
    std::string driver;
    Theirs() {
        Ours::get();  // SDL video is up
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
        SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
        window = SDL_CreateWindow("sdl", 0, 0, kFrameW, kFrameH, SDL_WINDOW_OPENGL);
        renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) {
            std::fprintf(stderr, "bench: no SDL_Renderer: %s\n", SDL_GetError());
            std::exit(1);
        }
        SDL_RendererInfo info;
        SDL_GetRendererInfo(renderer, &info);
        driver = info.name;
        for (int t = 0; t < kTextures; ++t) {
            SDL_Texture* tex =
                SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, kTexSize, kTexSize);
            const auto px = texturePixels(t);
            SDL_UpdateTexture(tex, nullptr, px.data(), kTexSize * 4);
            SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
            textures.push_back(tex);
        }
    }
    static Theirs& get() {
        static Theirs t;
        return t;
    }
};

void BM_OurRenderer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int size = static_cast<int>(state.range(1));
    Ours& o = Ours::get();
    o.host->makeCurrent();
    Layout layout(n);
    auto scene = Scene::create();
    std::vector<Sprite*> sprites;
    for (int i = 0; i < n; ++i) {
        auto s = Sprite::createWithTexture(o.textures[static_cast<size_t>(i * kTextures / n)]);
        s->setPosition(layout.base[static_cast<size_t>(i)]);
        s->setScale(static_cast<float>(size) / kTexSize);
        sprites.push_back(s.get());
        scene->addChild(s);
    }
    auto& r = o.host->renderer();
    r.setView(sdl::RenderView::fromDirector(*Director::getInstance()));
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (int i = 0; i < n; ++i)
            sprites[static_cast<size_t>(i)]->setPosition(layout.base[static_cast<size_t>(i)] + Layout::wobble(i, frame));
        r.renderScene(*scene);
        SDL_GL_SwapWindow(o.host->window());
        ++frame;
    }
    // Everything queued is drawn before the clock stops.
    benchmark::DoNotOptimize(r.readPixel(0, 0));
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_oursFps[{n, size}] = frame / secs;
    state.counters["fps"] = frame / secs;
    state.counters["draw_calls"] = r.lastFrameStats().drawCalls;
}

void BM_SdlRenderer(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    const int designSize = static_cast<int>(state.range(1));
    Theirs& t = Theirs::get();
    Layout layout(n);
    // Same pixel size and place: design units times the frame's scale, y flipped.
    const float scale = kFrameH / kDesignH;
    const float size = static_cast<float>(designSize) * scale;
    int frame = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        SDL_SetRenderDrawColor(t.renderer, 0, 0, 0, 255);
        SDL_RenderClear(t.renderer);
        for (int i = 0; i < n; ++i) {
            const Vec2 p = layout.base[static_cast<size_t>(i)] + Layout::wobble(i, frame);
            const SDL_FRect dst{p.x * scale - size * 0.5f, kFrameH - p.y * scale - size * 0.5f, size, size};
            SDL_RenderCopyF(t.renderer, t.textures[static_cast<size_t>(i * kTextures / n)], nullptr, &dst);
        }
        SDL_RenderPresent(t.renderer);
        ++frame;
    }
    uint8_t px[4];
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(t.renderer, &one, SDL_PIXELFORMAT_RGBA32, px, 4);
    benchmark::DoNotOptimize(px[0]);
    const double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    g_sdlFps[{n, designSize}] = frame / secs;
    state.counters["fps"] = frame / secs;
    state.SetLabel(t.driver);
}

// Interleaved so that both sides see the same machine load. Sizes: 32
// design units (about 27 pixels in the 960 x 640 frame), where llvmpipe's
// fill rate rules, and 8 units, where the cost per sprite does.
void registerAll() {
    for (int size : {32, 8})
        for (int n : {1000, 5000, 20000}) {
            benchmark::RegisterBenchmark("BM_OurRenderer", BM_OurRenderer)
                ->Args({n, size})->ArgNames({"sprites", "size"})->Unit(benchmark::kMillisecond)->UseRealTime();
            benchmark::RegisterBenchmark("BM_SdlRenderer", BM_SdlRenderer)
                ->Args({n, size})->ArgNames({"sprites", "size"})->Unit(benchmark::kMillisecond)->UseRealTime();
        }
}

}  // namespace

int main(int argc, char** argv) {
    registerAll();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    std::printf("\n%8s %6s %12s %12s %10s\n", "sprites", "size", "ours fps", "SDL fps", "ours/SDL");
    for (const auto& [key, ours] : g_oursFps) {
        auto it = g_sdlFps.find(key);
        if (it == g_sdlFps.end()) continue;
        std::printf("%8d %6d %12.1f %12.1f %10.2f\n", key.first, key.second, ours, it->second, ours / it->second);
    }
    // Scenes and textures go while their GL context is still there.
    Ours::get().host->makeCurrent();
    Director::destroyInstance();
    return 0;
}
