/*
 * Switches the inventory between its tool categories. A request is remembered and turned into a
 * category, onChange finds the command stored for it, and that command runs the reset it was
 * given, highlights its own button and passes the category to the tab controller. Opening the
 * window replays the remembered request.
 */
#include "windows/ControllerInventoryModal.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "windows/IControllerTab.h"
#include "core/IServiceModalWindow.h"
#include "core/NullStrategyBtn.h"
#include "windows/PanelInventory.h"

ControllerInventoryModalTools::ControllerInventoryModalTools(std::shared_ptr<IControllerTab> tabs,
                                                             std::shared_ptr<IStrategyBtn> reset, std::string tabButton,
                                                             std::string onTexture, Category category)
    : tabs_(std::move(tabs)),
      reset_(reset ? std::move(reset) : std::make_shared<NullStrategyBtn>()),
      tabButton_(std::move(tabButton)),
      onTexture_(std::move(onTexture)),
      category_(category) {}

void ControllerInventoryModalTools::onPressEnded() {
    // The reset comes first; run later, it could undo the highlight set below.
    reset_->onPressEnded();
    if (auto modals = ServiceLocator::Instance()->getServiceModalsWindow()) {
        modals->loadTexturesToBtn(PanelInventory::kWindow, tabButton_, onTexture_, onTexture_);
        modals->setLocalZOrder(PanelInventory::kWindow, tabButton_, 1);
    }
    if (tabs_) tabs_->onSelect(category_);
}

void ControllerInventoryModal::sendRequest(const std::string& request) {
    request_ = request;
    onChange(request == "energy" ? Category::ENERGY : Category::TOOLS);
}

void ControllerInventoryModal::onChange(Category category) {
    auto it = tabs_.find(category);
    // A category without a command does nothing and plays no sound.
    if (it == tabs_.end() || !it->second) return;
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(kTabSound);
    it->second->onPressEnded();
}
