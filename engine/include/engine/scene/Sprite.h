#pragma once

#include <memory>
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Texture2D;
class ShaderProgram;
class ShaderState;

// A picture. Its content size is the picture's size in texels (one texel =
// one design unit); the anchor is the middle. A sprite may carry its own
// shader program with the uniform values it draws with (outline, fill).
class Sprite : public Node {
public:
    using Ptr = std::shared_ptr<Sprite>;
    // An empty sprite (no picture, zero size).
    static Ptr create();
    // nullptr (and a logged error naming the path) when the picture cannot
    // be read or decoded.
    static Ptr create(const std::string& resourcePath);
    static Ptr createWithTexture(std::shared_ptr<Texture2D> texture);
    Sprite();
    const char* kindName() const override { return "Sprite"; }

    // Replaces the picture and takes its size. Returns false (picture and
    // size unchanged) when the path cannot be loaded.
    bool setTexture(const std::string& resourcePath);
    void setTexture(std::shared_ptr<Texture2D> texture);
    const std::shared_ptr<Texture2D>& getTexture() const { return texture_; }
    // Texture coordinates drawn, in [0, 1] (top row v = 0).
    void setTextureRectNormalized(const Rect& uv) { uv_ = uv; }
    const Rect& getTextureRectNormalized() const { return uv_; }
    void setFlippedX(bool on) { flipX_ = on; }
    void setFlippedY(bool on) { flipY_ = on; }
    bool isFlippedX() const { return flipX_; }
    bool isFlippedY() const { return flipY_; }

    // nullptr means the standard textured-sprite program.
    void setShaderProgram(std::shared_ptr<ShaderProgram> program);
    const std::shared_ptr<ShaderProgram>& getShaderProgram() const { return program_; }
    // Also takes the state's program.
    void setShaderState(std::shared_ptr<ShaderState> state);
    const std::shared_ptr<ShaderState>& getShaderState() const { return state_; }

    void draw(RenderQueue& queue, const AffineTransform& world) override;

private:
    std::shared_ptr<Texture2D> texture_;
    std::shared_ptr<ShaderProgram> program_;
    std::shared_ptr<ShaderState> state_;
    Rect uv_{0.f, 0.f, 1.f, 1.f};
    bool flipX_ = false, flipY_ = false;
};

}  // namespace engine
