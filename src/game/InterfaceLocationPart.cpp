/*
 * Loads the layout in init, hangs it on the parent and afterwards looks up its layers by name,
 * giving null until a load has succeeded.
 */
#include "game/InterfaceLocationPart.h"

#include "core/Helper.h"
#include "core/LayoutContract.h"
#include "engine/scene/Node.h"

bool InterfaceLocationPart::init(engine::Node* parent) {
    root_ = Helper::loadLayoutOrStop(layoutFile_);
    if (!root_) return false;
    root_->setPosition({root_->getPositionX(), 0.f});
    if (parent) parent->addChild(root_);
    root_->setLocalZOrder(1);
    return true;
}

engine::Node* InterfaceLocationPart::getLayerGame() const {
    return root_ ? root_->getChildByName(contract::game_interface::kLayerGame) : nullptr;
}

engine::Node* InterfaceLocationPart::getLayerCtrl() const {
    return root_ ? root_->getChildByName(contract::game_interface::kLayerCtrl) : nullptr;
}

// The shared pointer stays, so the layers can still be reached after the root has left its parent.
void InterfaceLocationPart::removeFromParent() {
    if (root_) root_->removeFromParent(true);
}
