/*
 * Copies one stored placement onto a scene node, overwriting its transform, opacity and tint.
 */
#include "content/SpriteDto.h"

#include <cstdint>

#include "engine/core/Color.h"
#include "engine/scene/Node.h"

void SpriteDto::apply(engine::Node& node) const {
    (void)fromFile_;
    node.setPosition(x_, y_);
    node.setScaleX(scaleX_);
    node.setScaleY(scaleY_);
    node.setRotation(rotation_);
    // The casts keep only the low eight bits: 255 stays 255, 256 becomes 0.
    node.setOpacity(static_cast<uint8_t>(alpha_));
    node.setColor(engine::Color3B(static_cast<uint8_t>(red_), static_cast<uint8_t>(green_),
                                  static_cast<uint8_t>(blue_)));
}
