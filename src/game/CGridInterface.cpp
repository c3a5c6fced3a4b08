#include "game/CGridInterface.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/TextFit.h"
#include "game/ICLickable.h"

void CGridInterface::setContent(std::shared_ptr<engine::Node> content) {
    if (content && content != content_) {
        contentScaleX_ = content->getScaleX();
        contentScaleY_ = content->getScaleY();
    }
    content_ = std::move(content);
}

void CGridInterface::display() {
    if (!content_) return;
    const engine::Size size = content_->getContentSize();
    // A cell of no width or height leaves no room at all (the fitting
    // treats an empty room as no limit).
    const bool noRoom = (width_ <= 0.f && size.width > 0.f) || (height_ <= 0.f && size.height > 0.f);
    const float fit = noRoom ? 0.f : engine::ui::shrinkToFitScale(size, {width_, height_});
    content_->setScale(std::min({contentScaleX_, contentScaleY_, fit}) * scaleFactor_);
    content_->setPosition({x_, y_});
    content_->setLocalZOrder(zOrder_);
    initOnClick();
}

// The button makes a tap on the panel neither a find nor a miss. It covers
// the cell's rectangle, centred where the content stands, and no more: a
// button sized from the picture reached far above the panel and took the
// taps meant for the objects at the bottom of the location. One button per
// cell serves every entry the cell shows in turn.
void CGridInterface::initOnClick() {
    engine::Node* parent = content_ ? content_->getParent() : nullptr;
    if (!parent) return;
    if (!button_) {
        button_ = engine::ui::Button::create(kCellButtonPicture);
        button_->setTouchEnabled(true);
        button_->setSwallowTouches(true);
        button_->setOpacity(0);
        button_->addTouchEventListener([slot = callback_](engine::Node*, engine::ui::Widget::TouchEventType type) {
            if (type == engine::ui::Widget::TouchEventType::ENDED && *slot) (*slot)->onClick();
        });
    }
    button_->setContentSize({width_, height_});
    button_->setAnchorPoint({0.5f, 0.5f});
    button_->setPosition(content_->getPosition());
    if (button_->getParent() != parent) {
        if (button_->getParent()) button_->removeFromParent(false);
        parent->addChild(button_, zOrder_ - 1);
    }
}

void CGridInterface::reset() {
    if (content_ && x_ != 0.f && content_->isVisible()) content_->setVisible(false);
}

void CGridInterface::show() {
    if (content_ && x_ != 0.f && !content_->isVisible()) content_->setVisible(true);
}
