/*
 * Passes the stored player to the window service; a null player is replaced at the first press and
 * the replacement is kept.
 */
#include "windows/CommandPlayAnimation.h"

#include "core/ServiceLocator.h"
#include "core/IServiceModalWindow.h"
#include "windows/NullPlayerAnimationInModal.h"

void CommandPlayAnimation::onPressEnded() {
    if (!player_) player_ = std::make_shared<NullPlayerAnimationInModal>();
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->playAnimation(windowId_, player_);
}
