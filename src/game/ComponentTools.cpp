#include "game/ComponentTools.h"

#include "app/ServiceLocator.h"
#include "content/LayoutContract.h"
#include "engine/ui/Button.h"
#include "game/IGameController.h"
#include "windows/IServiceModalWindow.h"

void ComponentTools::init(engine::Node* controlLayer) {
    if (!button_.bind(controlLayer, contract::game_interface::kWatch)) return;
    std::weak_ptr<IGameController> weak = controller_;
    ToolButton* watch = &button_;
    button_.button()->addTouchEventListener([weak, watch](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
        if (modals && modals->isOpenedAny()) return;
        if (watch->count() <= 0) return;
        if (auto controller = weak.lock()) controller->tryUseWatchTool();
    });
    onChange(true, TypeUserData::TOOLS);
}

void ComponentTools::onChange(bool, TypeUserData) { button_.redraw(); }
