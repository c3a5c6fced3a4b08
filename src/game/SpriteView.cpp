/*
 * Ties one object's button in the location layout to its entry in the panel of objects to find.
 * enter() places the button and starts listening; a release goes to the controller, and hide()
 * carries out the find on both the scene and the panel. The highlight is a separate sprite laid
 * over the button, created on demand and removed when the object is hidden. Decoys have a button
 * and a panel entry too, but their releases are ignored.
 */
#include "game/SpriteView.h"

#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/GameFeedback.h"
#include "core/IController.h"
#include "game/IDescriberGrid.h"

namespace {
// Above every object of the location.
constexpr int kHighlightZOrder = 10000;
}

SpriteView::SpriteView(engine::Node* locationNode, engine::Node* gameLayer, const std::shared_ptr<IDescriberGrid>& grid,
                       TYPE_SPRITE_REPRESENTATION mode, SpriteRepresentation representation,
                       std::shared_ptr<IController> controller, SpriteDto placement,
                       std::shared_ptr<engine::ShaderState> shaderState,
                       std::shared_ptr<engine::ShaderProgram> program, bool active)
    : controller_(std::move(controller)),
      location_(locationNode),
      shaderState_(std::move(shaderState)),
      program_(std::move(program)),
      placement_(placement),
      representation_(std::move(representation)),
      active_(active) {
    // The constructor parameter has been moved from by now, so the body must read the member
    // representation_.
    panelItem_ = std::make_shared<CInterfaceEqualSprite>(gameLayer, representation_);
    // Decoys are never attached to the grid.
    if (active_) panelItem_->attachDescriber(grid);
    panelItem_->setActive(false);
    panelItem_->init(mode);
    // The layout must hold one button per object name; without it the view
    // has no button (the miss is logged with the layout's name).
    if (location_) button_ = location_->findAs<engine::ui::Button>(representation_.name);
    if (button_) button_->setTitleText("");
}

SpriteView::~SpriteView() = default;

// Uses shared_from_this, so the view must already be owned by a shared_ptr; this cannot be done in
// the constructor.
void SpriteView::enter() {
    if (!button_) return;
    placement_.apply(*button_);
    // The button belongs to the layout and keeps the listener. A strong pointer there would keep
    // this view alive as long as the button; with the weak one, a release after the view is gone
    // does nothing.
    std::weak_ptr<SpriteView> weak = shared_from_this();
    button_->addTouchEventListener([weak](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        auto self = weak.lock();
        if (!self || !self->active_ || !self->controller_) return;
        self->controller_->onClick(self);
    });
    button_->setVisible(true);
}

bool SpriteView::isActive() { return active_ && panelItem_->isActive(); }

// Ignores the name and answers for this view's own button. A decoy counts as not visible even
// while its button is on screen.
bool SpriteView::isVisibleNode(const std::string&) { return active_ && button_ && button_->isVisible(); }

void SpriteView::hide() {
    ENGINE_LOG_DEBUG("hide");
    // Makes a second call harmless: once the button is hidden, the flight and the panel click are
    // not repeated. Decoys stop here too.
    if (!isVisibleNode(representation_.name)) return;
    button_->stopAllActions();
    // The find shows as the object flying to its cell; the rules below
    // (the entry leaves, the cell refills) take effect at once.
    if (active_ && panelItem_->getContent())
        GameFeedback::flyToPanel(*button_, representation_.realSprite, *panelItem_->getContent());
    // Follows the start of the flight, which takes the button and the panel content as they are
    // before the find changes them.
    button_->setVisible(false);
    if (active_) panelItem_->clickOnSceneEqual();
    deActiveSprite();
}

void SpriteView::activeSprite() {
    // An existing highlight is kept, so repeated calls do not stack sprites.
    if (highlight_ || !button_ || !button_->getParent()) return;
    highlight_ = engine::Sprite::create(representation_.realSprite);
    if (!highlight_) return;
    // Being a sibling of the button, the highlight shares its coordinate space, so the same
    // placement puts it exactly over the object.
    button_->getParent()->addChild(highlight_);
    placement_.apply(*highlight_);
    highlight_->setVisible(true);
    highlight_->setShaderProgram(program_);
    highlight_->setLocalZOrder(kHighlightZOrder);
    if (shaderState_) highlight_->setShaderState(shaderState_);
}

void SpriteView::deActiveSprite() {
    ENGINE_LOG_DEBUG("deActiveSprite");
    if (!highlight_) return;
    highlight_->setShaderProgram(nullptr);
    highlight_->setVisible(false);
    highlight_->removeFromParent(true);
    // Clearing the pointer lets activeSprite create a new highlight later.
    highlight_.reset();
}

std::string SpriteView::getName() { return button_ ? button_->getName() : representation_.name; }

engine::Vec2 SpriteView::getPosition() { return button_ ? button_->getPosition() : engine::Vec2::ZERO; }

void SpriteView::hideObject(const std::string& name) {
    if (name == getName()) hide();
}

void SpriteView::showObject(const std::string& name) {
    if (button_ && name == getName()) button_->setVisible(true);
}

void SpriteView::setPositionObject(const std::string& name) {
    if (button_ && name == getName()) button_->setVisible(true);
}
