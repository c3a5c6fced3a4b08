#pragma once

#include "engine/core/Geometry.h"

namespace engine {
class Node;
}

namespace engine::ui {

// Fitting a text into the box it is drawn on (a plate, a button): a text
// longer than its box, a long translation most often, is drawn smaller, the
// same in both directions, rather than over the box's edges. A text that
// fits keeps its size.

// The factor, at most 1, that brings content of `content` size within
// `room`; 1 for an empty content or room.
float shrinkToFitScale(const Size& content, const Size& room);

// Sets the node's scale (both directions) to that factor for its content
// size and returns it.
float shrinkToFit(Node& text, const Size& room);

}  // namespace engine::ui
