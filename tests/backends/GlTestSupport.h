#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/director/Director.h"
#include "engine/render/Texture2D.h"
#include "sdl/SdlHost.h"

namespace gl_test {

// An offscreen GL ES 2 host whose frame is `w` x `h` pixels, the director
// set to the 1480 x 768 fixed-height design. At 740 x 384 one frame pixel
// is exactly two design units.
class OffscreenTest : public ::testing::Test {
protected:
    void openHost(int w = 740, int h = 384) {
        engine::Director::getInstance()->setDesignResolutionSize(1480.f, 768.f, engine::ResolutionPolicy::FixedHeight);
        engine::sdl::SdlHost::Config config;
        config.width = w;
        config.height = h;
        config.headless = true;
        host_ = std::make_unique<engine::sdl::SdlHost>(config);
        std::string error;
        ASSERT_TRUE(host_->open(&error)) << error;
    }
    void SetUp() override { openHost(); }
    void TearDown() override {
        // Scenes hold textures whose GL names must go while the context lives.
        engine::Director::destroyInstance();
        host_.reset();
    }

    engine::sdl::GlRenderer& renderer() { return host_->renderer(); }
    // Frame pixel (top-left origin) after drawing the running scene.
    engine::Color4B pixel(int x, int y) { return renderer().readPixel(x, y); }
    // The frame pixel whose centre shows design point (x, y) at scale 0.5.
    engine::Color4B designPixel(float x, float y) {
        return pixel(static_cast<int>(x / 2.f), static_cast<int>((768.f - y) / 2.f));
    }

    std::unique_ptr<engine::sdl::SdlHost> host_;
};

// Solid w x h pixels or texture, or a texture built from per-pixel colours
// (rows top-down).
inline std::vector<uint8_t> solidPixels(int w, int h, engine::Color4B c) {
    std::vector<uint8_t> px(static_cast<size_t>(w * h * 4));
    for (size_t i = 0; i < px.size(); i += 4) {
        px[i] = c.r;
        px[i + 1] = c.g;
        px[i + 2] = c.b;
        px[i + 3] = c.a;
    }
    return px;
}

inline std::shared_ptr<engine::Texture2D> solidTexture(int w, int h, engine::Color4B c,
                                                       const std::string& key = "solid") {
    return std::make_shared<engine::Texture2D>(w, h, solidPixels(w, h, c), key);
}

inline std::shared_ptr<engine::Texture2D> texture(int w, int h, const std::vector<engine::Color4B>& colors,
                                                  const std::string& key = "pixels") {
    std::vector<uint8_t> px;
    for (const auto& c : colors) px.insert(px.end(), {c.r, c.g, c.b, c.a});
    return std::make_shared<engine::Texture2D>(w, h, std::move(px), key);
}

inline ::testing::AssertionResult near(const engine::Color4B& actual, const engine::Color4B& expected, int tol = 3) {
    auto d = [](int a, int b) { return std::abs(a - b); };
    if (d(actual.r, expected.r) <= tol && d(actual.g, expected.g) <= tol && d(actual.b, expected.b) <= tol &&
        d(actual.a, expected.a) <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "got (" << int(actual.r) << "," << int(actual.g) << "," << int(actual.b)
                                         << "," << int(actual.a) << ") expected (" << int(expected.r) << ","
                                         << int(expected.g) << "," << int(expected.b) << "," << int(expected.a)
                                         << ") within " << tol;
}

}  // namespace gl_test
