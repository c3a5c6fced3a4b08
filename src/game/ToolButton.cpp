#include "game/ToolButton.h"

#include "app/ServiceLocator.h"
#include "content/LayoutContract.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/IUserService.h"

bool ToolButton::bind(engine::Node* controlLayer, const char* buttonName) {
    button_ = controlLayer ? controlLayer->findAs<engine::ui::Button>(buttonName) : nullptr;
    if (!button_) return false;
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
