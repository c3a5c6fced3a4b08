/*
 * Computes one scale for both axes that shrinks content into a room.
 */
#include "engine/ui/TextFit.h"

#include <algorithm>

#include "engine/scene/Node.h"

namespace engine::ui {

// Never enlarges: 200x50 in 100x40 gives min(1, 0.5, 0.8) = 0.5. An axis where either size is zero
// or less is ignored.
float shrinkToFitScale(const Size& content, const Size& room) {
    float scale = 1.f;
    if (content.width > 0.f && room.width > 0.f) scale = std::min(scale, room.width / content.width);
    if (content.height > 0.f && room.height > 0.f) scale = std::min(scale, room.height / content.height);
    return scale;
}

float shrinkToFit(Node& text, const Size& room) {
    const float scale = shrinkToFitScale(text.getContentSize(), room);
    text.setScale(scale);
    return scale;
}

}  // namespace engine::ui
