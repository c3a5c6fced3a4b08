#pragma once

#include <string>

namespace engine {
class Node;
}

// Lookups shared by the result panels.
namespace won_panel {

// The child of the result layout's root, or null with an error naming the
// layout and the node.
engine::Node* find(engine::Node& root, const char* name);
// Sets the text widget `name` of `panel`; logs when it is missing or not a text.
void setText(engine::Node& panel, const char* name, const std::string& text);

}  // namespace won_panel
