/*
 * Finds nodes and fills text widgets by name; when the lookup gives no text widget, setText()
 * changes nothing.
 */
#include "game/WonPanelText.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace won_panel {

engine::Node* find(engine::Node& root, const char* name) {
    return root.findAs<engine::Node>(name);
}

void setText(engine::Node& panel, const char* name, const std::string& text) {
    if (auto* widget = panel.findAs<engine::ui::Text>(name)) widget->setString(text);
}

}  // namespace won_panel
