#include "game/ToolButton.h"

#include "app/ServiceLocator.h"
#include "content/LayoutContract.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/IUserService.h"

bool ToolButton::bind(engine::Node* controlLayer, const char* buttonName) {
    button_ = controlLayer ? dynamic_cast<engine::ui::Button*>(controlLayer->getChildByName(buttonName)) : nullptr;
    if (!button_) {
        ENGINE_LOG_ERROR("game interface: \"%s\" is missing or not a button", buttonName);
        return false;
    }
    counter_ = dynamic_cast<engine::ui::Text*>(button_->getChildByName(contract::game_interface::kToolCount));
    if (!counter_)
        ENGINE_LOG_ERROR("game interface: \"%s.%s\" is missing or not a text", buttonName,
                         contract::game_interface::kToolCount);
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
