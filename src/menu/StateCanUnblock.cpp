/*
 * Draws the face of a location that can be opened and handles its two taps. The action button asks
 * the locations service to open the entry. Success refreshes the diary and switches the owning
 * panel to its playable face, while refusal only redraws the price. The picture leads to the diary
 * window instead. init has to run first, because it stores the button that showPrice draws on.
 */
#include "menu/StateCanUnblock.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "content/MenuItemDto.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "menu/HelperMenuPanel.h"
#include "menu/IStateChangeable.h"
#include "services/IServiceLocations.h"
#include "services/IServiceSuget.h"
#include "core/IServiceModalWindow.h"

StateCanUnblock::StateCanUnblock(std::shared_ptr<MenuItemDto> entry, std::weak_ptr<IStateChangeable> panel)
    : entry_(std::move(entry)), panel_(std::move(panel)) {}

void StateCanUnblock::init(engine::Node* layout) {
    if (!layout) return;
    auto picture = HelperMenuPanel::addPicture(*layout, entry_->getSrcRoomClose());
    picture_ = picture.get();
    auto button = HelperMenuPanel::addActionButton(*layout, HelperMenuPanel::kButton, "UnBlock!",
                                                   HelperMenuPanel::kUnblockTitleSize);
    button_ = button.get();
    // Has to follow the assignment of button_, since showPrice returns without drawing while that
    // is null.
    showPrice();
    // The state object lives as long as its panel; the flag tells the
    // buttons when it is gone.
    std::weak_ptr<bool> alive = alive_;
    HelperMenuPanel::onRelease(
        *button,
        [this, alive] {
            if (alive.lock()) onUnblock();
        },
        true);
    HelperMenuPanel::onRelease(
        *picture,
        [this, alive] {
            if (alive.lock()) onPicture();
        },
        false);
    auto info = engine::Sprite::create(HelperMenuPanel::kInfoUnblockable);
    info->setName(HelperMenuPanel::kInfoName);
    // Half the picture's size on each axis: a 300 by 200 picture gives (150, 100).
    info->setPosition({picture->getContentSize().width / 2.f, picture->getContentSize().height / 2.f});
    picture->addChild(info, 1);
    info_ = info.get();
    HelperMenuPanel::addStars(*layout, *picture, 0, -1.f, nullptr);
    HelperMenuPanel::addPanelName(*picture, entry_->getId(), false);
}

void StateCanUnblock::onUnblock() {
    auto* locator = ServiceLocator::Instance();
    auto locations = locator->getServiceLocations();
    if (!locations || !locations->tryOpenLocation(entry_->getId())) {
        showPrice();  // the coins may have gone since the panel was drawn
        return;
    }
    if (auto diary = locator->getServiceSuget()) diary->recalculateStatusItems();
    // panel_ is weak, so if the panel is already gone the location stays open and there is simply
    // no face to switch.
    if (auto panel = panel_.lock()) panel->changeState(TypeStatePanel::CAN_PLAY);
}

void StateCanUnblock::showPrice() {
    auto locations = ServiceLocator::Instance()->getServiceLocations();
    // Without the service or before init there is nothing to draw on, so the call does nothing.
    if (!locations || !button_) return;
    const std::string& id = entry_->getId();
    HelperMenuPanel::addPriceTag(*button_, locations->getPriceToOpen(id), locations->getReasonIsOpen(id).monetMissing);
}

void StateCanUnblock::onPicture() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow())
        modals->tryOpen(facts::window::kDiary, facts::data::kDiary);
}
