/*
 * Turns a release of the pointer button into a use of the tool or a trip to the store. With a
 * pointer in the button's count the controller is called directly; otherwise the game pauses and
 * onOk decides. Leaving the bank runs onOk again through CommandAdsForPointer: a pointer gained
 * meanwhile leads to onCancel, which resumes the game, and none leads back to the store.
 */
#include "game/ComponentPointer.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "core/LayoutContract.h"
#include "engine/ui/Button.h"
#include "game/CommandAdsForPointer.h"
#include "core/IGameController.h"
#include "services/IServiceTools.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandOpenLocationStore.h"
#include "core/IServiceModalWindow.h"

void ComponentPointer::init(engine::Node* controlLayer) {
    if (!button_.bind(controlLayer, contract::game_interface::kPointer)) return;
    // The component must already be owned by a shared_ptr when init runs; otherwise this pointer
    // is empty and taps do nothing.
    std::weak_ptr<ComponentPointer> weakSelf = weak_from_this();
    button_.button()->addTouchEventListener([weakSelf](engine::Node* sender, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        auto self = weakSelf.lock();
        if (!self) return;
        auto controller = self->controller_.lock();
        if (!controller) return;
        auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
        if (modals && modals->isOpenedAny()) return;
        if (self->button_.count() >= 1) {
            // The guide line starts at the button (a world point).
            engine::Node* parent = sender->getParent();
            controller->tryUsePointer(parent ? parent->convertToWorldSpace(sender->getPosition()) : sender->getPosition());
            return;
        }
        // The pause has to come before onOk, which may resume at once through onCancel; the other
        // way round the game would stay paused.
        controller->pauseGame();
        self->onOk();
    });
    onChange(true, TypeUserData::TOOLS);
}

void ComponentPointer::onChange(bool, TypeUserData) { button_.redraw(); }

void ComponentPointer::onOk() {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return;
    // CommandAfterGame sets its own command on this same button, so it is claimed again on each
    // call.
    modals->setCommandOnBtn(facts::window::kBank,
                            CallbackBtnData("exit", ItemForBtn(std::make_shared<CommandAdsForPointer>(shared_from_this()), "")));
    modals->closeAll();
    auto tools = locator->getServiceTools();
    if (tools && tools->canUseTool(TypeTool::POINTER)) {
        onCancel();
        return;
    }
    CommandOpenLocationStore("pointer").onPressEnded();
}

void ComponentPointer::onCancel() {
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) modals->closeAll();
    if (auto controller = controller_.lock()) controller->continueGame();
}
