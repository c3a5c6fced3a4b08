/*
 * Builds one inventory tile and keeps its count label in step with the player's tools. init must
 * run first: it puts the widgets into the list and keeps the label and a link to the list for
 * later. A finished touch on the picture leads to onClick, which adds this tool's details to a
 * default data set and opens one of two windows with it. onChange rewrites only the label, once it
 * has checked that the window and the list are still in use.
 */
#include "windows/PanelInventory.h"

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "content/Translator.h"
#include "engine/scene/Label.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "windows/CommandUseTool.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "services/ProductDescription.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "core/DataModalWindow.h"
#include "core/IServiceDefaultModalData.h"
#include "core/IServiceModalWindow.h"
#include "windows/TileList.h"

namespace {
const engine::Color4B kCountInk{43, 36, 63, 255};
constexpr const char* kFont = "Arial Bold";
constexpr float kPictureScale = 0.8f;
const std::string& tr(const std::string& key) { return Translator::getInstance()->t(key); }
}  // namespace

void PanelInventory::init(const std::shared_ptr<engine::ui::ListView>& list, const engine::Size& tileSize) {
    // Held weakly, so a panel that outlives the window does not keep its list alive; onChange
    // locks it before use.
    list_ = list;
    if (!list || !description_) return;
    TileList::addSpacer(*list, tileSize);
    auto tile = engine::ui::ImageView::create(TileList::kTilePicture);
    tile->ignoreContentAdaptWithSize(false);
    tile->setContentSize(tileSize);

    auto name = engine::Label::createWithSystemFont(tr(description_->getId()), kFont, 32);
    name->setTextColor(engine::Color4B::BLACK);
    name->setAnchorPoint({0.5f, 0.5f});
    name->setPosition({tileSize.width * 0.5f, tileSize.height - tileSize.height / 6.f});
    tile->addChild(name);

    auto picture = engine::ui::Button::create(description_->getSprite(), description_->getSprite());
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setPosition({tileSize.width / 2.f, tileSize.height / 2.f - tileSize.height / 10.f});
    picture->setScale(kPictureScale);
    // The panel must already be owned by a shared_ptr here, so init cannot be called from the
    // constructor. The listener lives in the button, and the weak pointer keeps it from prolonging
    // the panel's life: a touch after the panel is gone does nothing.
    std::weak_ptr<PanelInventory> self = weak_from_this();
    picture->addTouchEventListener([self](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (auto panel = self.lock()) panel->onClick();
    });
    tile->addChild(picture);

    countText_ = engine::ui::Text::create("x" + std::to_string(count_), kFont, 30);
    // Dark ink on the cream tile (white there was close to unreadable).
    countText_->setTextColor(kCountInk);
    countText_->setAnchorPoint({0.5f, 0.f});
    countText_->setPosition({tileSize.width * 0.5f, tileSize.height / 14.f});
    tile->addChild(countText_);

    list->pushBackCustomItem(tile);
}

void PanelInventory::onClick() {
    auto* locator = ServiceLocator::Instance();
    auto tools = locator->getServiceTools();
    auto defaults = locator->getServiceDefaultData();
    auto modals = locator->getServiceModalsWindow();
    if (!tools || !defaults || !modals || !description_) return;
    const TypeTool tool = description_->getTypeTool();
    const bool usable = tools->canUseTool(tool);
    const bool energy = description_->getCategory() == Category::ENERGY;
    // Both tests must hold for the energy data set; an energy tool that cannot be used now gets
    // the description data, just as one of the TOOLS category does.
    DataModals data =
        defaults->getDataModalsById(energy && usable ? facts::data::kUseEnergeticFromInventory : facts::data::kDescription);
    data.addScrollHandlers("scroll",
                           tr(description_->getDescribe()) + "\r\n" + tr("count is: ") + std::to_string(count_));
    data.addTextHandlers("txt_header", description_->getId());
    if (description_->getCategory() != Category::TOOLS && usable) {
        // The command that closes the timer window is passed inside the use command, so one "ok"
        // button carries both.
        auto use = std::make_shared<CommandUseTool>(std::make_shared<CommandTryClosePassedWindow>(facts::window::kTimer), tool);
        data.addBtnHandlers(
            "ok", ItemForBtn(std::make_shared<CommandDecoratorAudio>(use, "music/effects/common/sound_yes.mp3"), "USE"));
        data.addSpriteHandlers("sprite", description_->getSprite());
        modals->openAnyWay(facts::window::kTimer, std::make_shared<DataModalWindow>(data));
        return;
    }
    // The two windows name their picture node differently: "frame.sprite" here, "sprite" in the
    // timer window. The name has to match the window opened next.
    data.addSpriteHandlers("frame.sprite", description_->getSprite());
    modals->openAnyWay(facts::window::kDescription, std::make_shared<DataModalWindow>(data));
}

void PanelInventory::onChange(bool, TypeUserData kind) {
    // countText_ is null until init has built the tile, so changes that arrive earlier are
    // dropped.
    if (kind != TypeUserData::TOOLS || !countText_ || !description_) return;
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    if (!modals || !modals->isOpened(kWindow)) return;
    auto list = list_.lock();
    // A list can still be alive after it has been detached from its parent, so a successful lock
    // alone does not prove that it is shown.
    if (!list || !list->getParent()) return;
    auto user = locator->getUserService();
    if (!user) return;
    countText_->setString("x" + std::to_string(user->getCountTooolByType(description_->getTypeTool())));
}
