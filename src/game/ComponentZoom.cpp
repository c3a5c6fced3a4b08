#include "game/ComponentZoom.h"

#include "core/LayoutContract.h"
#include "engine/ui/Button.h"
#include "game/IView.h"

void ComponentZoom::init(engine::Node* root) {
    button_ = root ? root->findAs<engine::ui::Button>(contract::frame::kBtnZoom) : nullptr;
    if (!button_) return;
    button_->setLocalZOrder(100);
    zoomedIn_ = false;
    initSprite();
    // The button outlives the component when the scene goes down.
    std::weak_ptr<ComponentZoom> weak = weak_from_this();
    button_->addTouchEventListener([weak](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (auto self = weak.lock()) self->toggle();
    });
}

void ComponentZoom::toggle() {
    if (auto view = view_.lock()) {
        if (zoomedIn_)
            view->zoomOut();
        else
            view->zoomIn();
    }
    zoomedIn_ = !zoomedIn_;
    initSprite();
}

void ComponentZoom::initSprite() {
    if (!button_) return;
    if (!zoomedIn_)
        button_->loadTextures("common/button_zoom.png", "common/button_zoom_click.png");
    else
        button_->loadTextures("common/button_antizoom.png", "common/button_antizoom_click.png");
}
