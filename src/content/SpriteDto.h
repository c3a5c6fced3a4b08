#pragma once

#include <memory>

namespace engine {
class Node;
}

// One placement of a hidden object's node in its location.
class SpriteDto {
public:
    SpriteDto(float x, float y, float scaleX, float scaleY, float rotation, int fromFile, int alpha, int red,
              int green, int blue)
        : x_(x),
          y_(y),
          scaleX_(scaleX),
          scaleY_(scaleY),
          rotation_(rotation),
          fromFile_(fromFile),
          alpha_(alpha),
          red_(red),
          green_(green),
          blue_(blue) {}

    // Position, scale, rotation, opacity and colour of this placement.
    // Opacity and colour channels are taken as 8-bit values.
    void apply(engine::Node& node) const;
    void apply(const std::shared_ptr<engine::Node>& node) const {
        if (node) apply(*node);
    }

    float getX() const { return x_; }
    float getY() const { return y_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }
    float getRotation() const { return rotation_; }
    int getAlpha() const { return alpha_; }
    int getRed() const { return red_; }
    int getGreen() const { return green_; }
    int getBlue() const { return blue_; }

private:
    float x_;
    float y_;
    float scaleX_;
    float scaleY_;
    float rotation_;
    int fromFile_;  // 1 for every placement read from a location file; nothing reads it
    int alpha_;
    int red_;
    int green_;
    int blue_;
};
