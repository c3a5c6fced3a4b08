/*
 * Finds the exit button under the given root and forwards its release to the controller. Without a
 * root or a button, init leaves the component without a listener.
 */
#include "game/ComponentExit.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "core/LayoutContract.h"
#include "engine/ui/Button.h"
#include "core/IGameController.h"

namespace {
constexpr const char* kExitSound = "music/effects/try_close_from_location.mp3";
}

void ComponentExit::init(engine::Node* root) {
    button_ = root ? root->findAs<engine::ui::Button>(contract::game_interface::kExit) : nullptr;
    if (!button_) return;
    // The listener captures the weak controller and not the component, so a touch after either is
    // gone does no harm.
    std::weak_ptr<IGameController> weak = controller_;
    button_->addTouchEventListener([weak](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(kExitSound);
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (auto controller = weak.lock()) controller->exitGame();
    });
}
