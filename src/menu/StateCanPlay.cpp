/*
 * Passes both drawing and starting a game to a play helper of the UNBLOCKED kind; a null layout
 * draws nothing.
 */
#include "menu/StateCanPlay.h"

#include "engine/scene/Node.h"
#include "menu/HelperPlayPanel.h"

StateCanPlay::StateCanPlay(std::shared_ptr<MenuItemDto> entry)
    : entry_(entry), play_(std::make_shared<HelperPlayPanel>(std::move(entry), HelperPlayPanel::Kind::UNBLOCKED)) {}

void StateCanPlay::init(engine::Node* layout) {
    if (layout) play_->init(*layout);
}

void StateCanPlay::goToGame() { play_->goToGame(); }
