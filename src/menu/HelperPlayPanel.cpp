#include "menu/HelperPlayPanel.h"

#include <algorithm>

#include "services/ControllerApp.h"
#include "core/GameFacts.h"
#include "core/IUtilsService.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "content/MenuItemDto.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "game/CommandBuyTool.h"
#include "game/CommandOpenAdsWindow.h"
#include "game/CommandOpenUseTool.h"
#include "windows/CommandUseTool.h"
#include "menu/HelperMenuPanel.h"
#include "menu/MenuNavigation.h"
#include "monetisation/CommandShowAdsMenu.h"
#include "monetisation/IServiceAds.h"
#include "services/IServiceLocationEnergy.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceStore.h"
#include "services/IServiceTools.h"
#include "services/IUserService.h"
#include "windows/CommandBtnInviteBankOrRunCommand.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandInvokeAll.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "core/DataModalWindow.h"
#include "core/IServiceDefaultModalData.h"
#include "core/IServiceModalWindow.h"

namespace {

constexpr const char* kSoundYes = "music/effects/common/sound_yes.mp3";
constexpr const char* kSoundNo = "music/effects/common/sound_no.mp3";
constexpr const char* kSoundEnter = "music/effects/sound_in_location.mp3";

std::shared_ptr<IStrategyBtn> withSound(std::shared_ptr<IStrategyBtn> command, const char* sound) {
    return std::make_shared<CommandDecoratorAudio>(std::move(command), sound);
}

std::shared_ptr<IStrategyBtn> closeWindow(const char* id) { return std::make_shared<CommandTryClosePassedWindow>(id); }

// Close the shortage window, then offer to use the energy tool just bought.
std::shared_ptr<IStrategyBtn> closeAndOfferUse() {
    return std::make_shared<CommandInvokeAll>(std::vector<std::shared_ptr<IStrategyBtn>>{
        closeWindow(HelperPlayPanel::kShortageWindow), std::make_shared<CommandOpenUseTool>(TypeTool::ENERGETIC)});
}

// The default content of a data set with the energy tool's picture and name.
DataModals energyToolData(const std::string& dataId) {
    auto* locator = ServiceLocator::Instance();
    DataModals data;
    if (auto defaults = locator->getServiceDefaultData()) data = defaults->getDataModalsById(dataId);
    if (auto tools = locator->getServiceTools()) {
        if (auto description = tools->getProductDescription(TypeTool::ENERGETIC)) {
            data.addSpriteHandlers("sprite", description->getSprite());
            data.addTextHandlers("txt_header", description->getId());
        }
    }
    return data;
}

// Replaces a button's command and keeps the title the data set gives it.
void setButton(DataModals& data, const std::string& path, std::shared_ptr<IStrategyBtn> command) {
    auto it = data.getBtnHandlers().find(path);
    const std::string title = it == data.getBtnHandlers().end() ? std::string() : it->second.text;
    data.addBtnHandlers(path, ItemForBtn(std::move(command), title));
}

}  // namespace

HelperPlayPanel::HelperPlayPanel(std::shared_ptr<MenuItemDto> entry, Kind kind) : entry_(std::move(entry)), kind_(kind) {
    // Uniform over -1..2 and clamped to 0..1: each mode half of the time.
    int draw = 0;
    if (auto utils = ServiceLocator::Instance()->getUtilsService()) draw = utils->getRandomInt(-1, 2);
    mode_ = std::clamp(draw, 0, 1);
}

void HelperPlayPanel::init(engine::Node& panel) {
    const std::string& id = entry_->getId();
    auto picture = HelperMenuPanel::addPicture(panel, entry_->getSrcRoomOpen());
    picture_ = picture.get();
    auto play = HelperMenuPanel::addActionButton(panel, HelperMenuPanel::kButton, "play!", HelperMenuPanel::kTitleSize);
    std::weak_ptr<HelperPlayPanel> self = weak_from_this();
    auto start = [self] {
        if (auto panel = self.lock()) panel->goToGame();
    };
    HelperMenuPanel::onRelease(*play, start, true);
    HelperMenuPanel::onRelease(*picture, start, false);
    prepareWindows();

    auto* locator = ServiceLocator::Instance();
    auto progress = locator->getServiceProgressLocation();
    auto energy = locator->getServiceLocationEnergy();
    program_ = HelperMenuPanel::createStarProgram();

    HelperMenuPanel::addAward(*picture, progress ? progress->getAwardMoneyForPassLocation(id) : 0);
    int stars = 0;
    float percent = 0.f;
    if (progress) {
        stars = progress->getCountStar(id);
        const int points = progress->getCountPointByLocation(id);
        const int rest = progress->getRestPointToNextStar(id);
        percent = points + rest > 0 ? static_cast<float>(points) / static_cast<float>(points + rest) : 0.f;
    }
    HelperMenuPanel::addStars(panel, *picture, stars, percent, program_);
    HelperMenuPanel::addEnergyCost(panel, *picture, energy ? energy->getEnergyForLocation(id) : 0);
    HelperMenuPanel::addMode(*picture, mode_);
    HelperMenuPanel::addPanelName(*picture, id, true);
}

void HelperPlayPanel::prepareWindows() {
    DataModals notEnergy = energyToolData(facts::data::kNoEnergy);
    if (kind_ == Kind::OPEN) {
        setButton(notEnergy, "cancel", withSound(closeWindow(kShortageWindow), kSoundNo));
        setButton(notEnergy, "menu", withSound(closeWindow(kShortageWindow), kSoundNo));
        setButton(notEnergy, "ok",
                  withSound(std::make_shared<CommandBtnInviteBankOrRunCommand>(closeAndOfferUse()), kSoundYes));
    } else {
        setButton(notEnergy, "cancel", withSound(closeWindow(kThreeButtonsWindow), kSoundNo));
        setButton(notEnergy, "menu", closeWindow(kThreeButtonsWindow));
        auto watchVideo = std::make_shared<CommandShowAdsMenu>(closeWindow(kShortageWindow));
        setButton(notEnergy, "ok",
                  withSound(std::make_shared<CommandOpenAdsWindow>(watchVideo, closeWindow(kShortageWindow)),
                            kSoundYes));
    }
    notEnergy_ = std::make_shared<DataModalWindow>(notEnergy);

    DataModals buy = energyToolData(facts::data::kBuyEnergetic);
    setButton(buy, "ok",
              withSound(std::make_shared<CommandBuyTool>(closeAndOfferUse(), TypeTool::ENERGETIC, 1), kSoundYes));
    buyEnergy_ = std::make_shared<DataModalWindow>(buy);

    DataModals use = energyToolData(facts::data::kUseEnergetic);
    setButton(use, "ok",
              withSound(std::make_shared<CommandUseTool>(closeWindow(kShortageWindow), TypeTool::ENERGETIC),
                        kSoundYes));
    useEnergy_ = std::make_shared<DataModalWindow>(use);
}

void HelperPlayPanel::goToGame() {
    auto* locator = ServiceLocator::Instance();
    const std::string id = entry_->getId();
    auto energy = locator->getServiceLocationEnergy();
    if (energy && energy->tryPlayOnLocation(id)) {
        if (kind_ == Kind::OPEN) {
            auto user = locator->getUserService();
            auto ads = locator->getServiceAds();
            if (user && ads && user->getCommonStar() > 1) ads->tryShowUnPaidAds();
        }
        ControllerApp::getInstance()->setSpriteRepresentation(mode_ == 0 ? TYPE_SPRITE_REPRESENTATION::TEXT
                                                                         : TYPE_SPRITE_REPRESENTATION::SPRITE);
        if (kind_ == Kind::OPEN) {
            if (auto audio = locator->getServiceAudio()) audio->playEffect(kSoundEnter);
        }
        MenuNavigation::goGame(id, kind_ == Kind::OPEN);
        return;
    }
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return;
    auto tools = locator->getServiceTools();
    auto store = locator->getServiceStore();
    if (tools && tools->canUseTool(TypeTool::ENERGETIC)) {
        modals->tryOpen(kShortageWindow, useEnergy_);
    } else if (store && store->canBuyTool(TypeTool::ENERGETIC, 1).ok) {
        modals->tryOpen(kShortageWindow, buyEnergy_);
    } else {
        modals->tryOpen(kind_ == Kind::OPEN ? kShortageWindow : kThreeButtonsWindow, notEnergy_);
    }
}
