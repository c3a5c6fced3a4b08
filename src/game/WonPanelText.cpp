#include "game/WonPanelText.h"

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace won_panel {

engine::Node* find(engine::Node& root, const char* name) {
    engine::Node* node = root.getChildByName(name);
    if (!node) ENGINE_LOG_ERROR("result layout \"%s\": no node \"%s\"", root.getName().c_str(), name);
    return node;
}

void setText(engine::Node& panel, const char* name, const std::string& text) {
    // A missing or mistyped node is reported by the lookup (layout, path, kind).
    if (auto* widget = panel.findAs<engine::ui::Text>(name)) widget->setString(text);
}

}  // namespace won_panel
