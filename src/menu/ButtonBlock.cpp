#include "menu/ButtonBlock.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "engine/ui/Button.h"
#include "menu/HelperMenuPanel.h"
#include "services/IServiceLocations.h"
#include "core/IServiceModalWindow.h"

void ButtonBlock::onTouch() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->tryOpen(facts::window::kOneButton, facts::data::kBlockedLocation);
}

void ButtonBlock::loadTxts(engine::ui::Button& button) {
    button.loadTextures(HelperMenuPanel::kButtonClose, "");
    // The closed button's picture has its lock at the left: the title takes
    // the part right of it.
    button.setTitleArea(HelperMenuPanel::kButtonCloseTitleArea);
    auto locations = ServiceLocator::Instance()->getServiceLocations();
    const bool canOpen = locations && locations->canOpenLocation(id_);
    button.setTitleText(HelperMenuPanel::t(canOpen ? "UnBlock!" : "play!"));
}
