/*
 * Builds a panel whose picture and button both lead to one click handler, which opens a one-button
 * window asking for a rating. The handler wires the "ok" button to a command that opens the
 * entry's links, wrapped in one given a sound, and then shows the window with its default data
 * plus that same button.
 */
#include "menu/WaitForUpdateMenuItemPanel.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "content/MenuItemDto.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "menu/CommandOpenUrl.h"
#include "menu/HelperMenuPanel.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandDecoratorAudio.h"
#include "core/DataModalWindow.h"
#include "core/IServiceDefaultModalData.h"
#include "core/IServiceModalWindow.h"

namespace {
constexpr const char* kWindow = facts::window::kOneButton;
}  // namespace

void WaitForUpdateMenuItemPanel::init(engine::ui::ListView* list, const engine::Size& panelSize) {
    if (!list) return;
    auto panel = HelperMenuPanel::addSpacerAndPanel(*list, panelSize);
    auto picture = HelperMenuPanel::addPicture(*panel, entry_->getSrcRoomOpen());
    auto play = HelperMenuPanel::addActionButton(*panel, HelperMenuPanel::kButton, "play!", HelperMenuPanel::kTitleSize);
    // The buttons hold only a weak reference, so they don't keep the panel alive. The panel must
    // be owned by a shared_ptr before init, otherwise this reference is empty and clicks do
    // nothing.
    std::weak_ptr<WaitForUpdateMenuItemPanel> self = weak_from_this();
    auto click = [self] {
        if (auto p = self.lock()) p->onClick();
    };
    HelperMenuPanel::onRelease(*play, click, true);
    HelperMenuPanel::onRelease(*picture, click, false);
}

void WaitForUpdateMenuItemPanel::onClick() {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    auto rate = std::make_shared<CommandOpenUrl>(entry_->getMarketUrl(), entry_->getUrl(), kWindow);
    const ItemForBtn ok(std::make_shared<CommandDecoratorAudio>(rate, "music/effects/common/sound_yes.mp3"),
                        "estimate!");
    modals->setCommandOnBtn(kWindow, CallbackBtnData("ok", ok));
    // The data set names the same button with no action, and opening with it
    // would wire that over the rating command: open with a copy that keeps
    // the command on "ok".
    DataModals data;
    // Without the defaults service the data stays empty apart from the "ok" button added below.
    if (auto defaults = ServiceLocator::Instance()->getServiceDefaultData())
        data = defaults->getDataModalsById(facts::data::kWaitForUpdate);
    // Has to come after the defaults are copied in, because that assignment replaces the whole of
    // data.
    data.addBtnHandlers("ok", ok);
    modals->openAnyWay(kWindow, std::make_shared<DataModalWindow>(data));
}
