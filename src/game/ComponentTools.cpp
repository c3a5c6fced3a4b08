/*
 * Binds the watch button, forwards its release to the controller and redraws the button on each
 * change. The tap reads the number of watches from the user service at that moment and does not
 * rely on what the button shows.
 */
#include "game/ComponentTools.h"

#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "engine/ui/Button.h"
#include "core/IGameController.h"
#include "services/IUserService.h"
#include "core/IServiceModalWindow.h"

void ComponentTools::init(engine::Node* controlLayer) {
    if (!button_.bind(controlLayer, contract::game_interface::kWatch)) return;
    // The callback lives with the button node; it keeps nothing of this
    // component, which may go first.
    std::weak_ptr<IGameController> weak = controller_;
    button_.button()->addTouchEventListener([weak](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
        if (modals && modals->isOpenedAny()) return;
        auto user = ServiceLocator::Instance()->getUserService();
        // A missing user service counts as no watches, so the controller is asked only when at
        // least one is known to be owned.
        if (!user || user->getCountTooolByType(TypeTool::TIMER) <= 0) return;
        if (auto controller = weak.lock()) controller->tryUseWatchTool();
    });
    onChange(true, TypeUserData::TOOLS);
}

// Both arguments are ignored: a change of whatever kind redraws, which is also how init gets the
// first picture.
void ComponentTools::onChange(bool, TypeUserData) {
    button_.redraw();
}
