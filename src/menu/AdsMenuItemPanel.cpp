/*
 * Builds the list entry of a promoted game, with a picture and a button that both lead to
 * goToGame(). That method opens the entry's links when the environment service reports a
 * connection, and otherwise shows a notice.
 */
#include "menu/AdsMenuItemPanel.h"

#include "core/IServiceEnvironment.h"
#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "content/MenuItemDto.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "menu/CommandOpenUrl.h"
#include "menu/HelperMenuPanel.h"
#include "core/IServiceModalWindow.h"

void AdsMenuItemPanel::init(engine::ui::ListView* list, const engine::Size& panelSize) {
    if (!list) return;
    auto panel = HelperMenuPanel::addSpacerAndPanel(*list, panelSize);
    auto picture = HelperMenuPanel::addPicture(*panel, entry_->getSrcRoomOpen());
    auto play = HelperMenuPanel::addActionButton(*panel, HelperMenuPanel::kButton, "play!", HelperMenuPanel::kTitleSize);
    // The callbacks hold a weak pointer, so a release after the panel is gone does nothing. The
    // panel must already be owned by a shared pointer here, or the weak pointer stays empty.
    std::weak_ptr<AdsMenuItemPanel> self = weak_from_this();
    auto open = [self] {
        if (auto p = self.lock()) p->goToGame();
    };
    HelperMenuPanel::onRelease(*play, open, true);
    HelperMenuPanel::onRelease(*picture, open, false);
}

void AdsMenuItemPanel::goToGame() {
    auto* locator = ServiceLocator::Instance();
    auto environment = locator->getServiceEnvironment();
    if (environment && environment->checkInternetConnection()) {
        CommandOpenUrl::tryOpenLinks(entry_->getMarketUrl(), entry_->getUrl());
        return;
    }
    // A missing environment service ends up here too and is treated as being offline.
    if (auto modals = locator->getServiceModalsWindow()) modals->openAnyWay(facts::window::kOneButton, facts::data::kNoInternet);
}
