/*
 * Ties a tool's button in a layout to the number of that tool the player owns. A successful bind()
 * has to come before redraw() can draw anything. The number is asked of the user service on each
 * redraw and not kept here, so a change shows only after the next redraw().
 */
#include "game/ToolButton.h"

#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/IUserService.h"

bool ToolButton::bind(engine::Node* controlLayer, const char* buttonName) {
    if (!controlLayer) {
        ENGINE_LOG_ERROR("game interface: no control layer for \"%s\"", buttonName);
        button_ = nullptr;
        return false;
    }
    // A missing or mistyped node is reported by the lookup (layout, path, kind).
    button_ = controlLayer->findAs<engine::ui::Button>(buttonName);
    if (!button_) return false;
    // The counter is optional: without it redraw() still switches the pictures and skips the
    // number.
    counter_ = button_->findAs<engine::ui::Text>(contract::game_interface::kToolCount);
    button_->setTouchEnabled(true);
    return true;
}

int ToolButton::count() const {
    auto user = ServiceLocator::Instance()->getUserService();
    return user ? user->getCountTooolByType(tool_) : 0;
}

void ToolButton::redraw() {
    if (!button_) return;
    const int owned = count();
    if (counter_) counter_->setString(std::to_string(owned));
    if (owned > 0)
        button_->loadTextures(pictures_.normal, pictures_.pressed, "");
    else
        button_->loadTextures(pictures_.noneNormal, pictures_.nonePressed, "");
}
