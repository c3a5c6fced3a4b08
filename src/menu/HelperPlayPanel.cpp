/*
 * Draws the playable face of a location panel and turns a tap on it into a game. The constructor
 * picks the representation mode; init draws it on the badge with the figures read from the
 * services, and goToGame hands the same mode_ to the app, so badge and game agree. A tap first
 * asks the energy service: if it accepts, the game scene is opened, otherwise the shortage offer
 * made in init is. A figure whose service is not registered is drawn as 0.
 */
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
#include "game/EnergyShortageOffer.h"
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
constexpr const char* kSoundEnter = "music/effects/sound_in_location.mp3";
}  // namespace

HelperPlayPanel::HelperPlayPanel(std::shared_ptr<MenuItemDto> entry, Kind kind) : entry_(std::move(entry)), kind_(kind) {
    // Uniform over -1..2 and clamped to 0..1: each mode half of the time.
    int draw = 0;
    if (auto utils = ServiceLocator::Instance()->getUtilsService()) draw = utils->getRandomInt(-1, 2);
    // -1 and 0 become 0, while 1 and 2 become 1. Without the utils service the mode stays 0, the
    // words.
    mode_ = std::clamp(draw, 0, 1);
}

void HelperPlayPanel::init(engine::Node& panel) {
    const std::string& id = entry_->getId();
    auto picture = HelperMenuPanel::addPicture(panel, entry_->getSrcRoomOpen());
    picture_ = picture.get();
    auto play = HelperMenuPanel::addActionButton(panel, HelperMenuPanel::kButton, "play!", HelperMenuPanel::kTitleSize);
    // Needs an owning shared pointer to exist already, which is why this happens here and not in
    // the constructor. Without one the weak pointer would be empty and neither button would do
    // anything.
    std::weak_ptr<HelperPlayPanel> self = weak_from_this();
    auto start = [self] {
        // The locked pointer keeps the helper alive until goToGame returns, even if the scene
        // change releases its other owners.
        if (auto panel = self.lock()) panel->goToGame();
    };
    HelperMenuPanel::onRelease(*play, start, true);
    HelperMenuPanel::onRelease(*picture, start, false);
    // Made before any tap can arrive, so goToGame has an offer to open on a shortage.
    offer_ = std::make_shared<EnergyShortageOffer>(kind_ == Kind::OPEN ? EnergyShortageOffer::Kind::INVITE
                                                                        : EnergyShortageOffer::Kind::VIDEO);

    auto* locator = ServiceLocator::Instance();
    auto progress = locator->getServiceProgressLocation();
    auto energy = locator->getServiceLocationEnergy();
    program_ = HelperMenuPanel::createStarProgram();

    HelperMenuPanel::addAward(*picture, progress ? progress->getAwardMoneyForPassLocation(id) : 0);
    int stars = 0;
    // Zero rather than a negative value: without the progress service the first slot still goes
    // through the star program, with nothing revealed.
    float percent = 0.f;
    if (progress) {
        stars = progress->getCountStar(id);
        const int points = progress->getCountPointByLocation(id);
        const int rest = progress->getRestPointToNextStar(id);
        // The share of the way to the next star: 30 points with 70 to go give 0.3. When both are 0
        // the test avoids a division by zero.
        percent = points + rest > 0 ? static_cast<float>(points) / static_cast<float>(points + rest) : 0.f;
    }
    HelperMenuPanel::addStars(panel, *picture, stars, percent, program_);
    HelperMenuPanel::addEnergyCost(panel, *picture, energy ? energy->getEnergyForLocation(id) : 0);
    HelperMenuPanel::addMode(*picture, mode_);
    HelperMenuPanel::addPanelName(*picture, id, true);
}

// The three getters return null until init has made the offer.
std::shared_ptr<DataModalWindow> HelperPlayPanel::getNotEnergyData() const { return offer_ ? offer_->getNotEnergyData() : nullptr; }
std::shared_ptr<DataModalWindow> HelperPlayPanel::getBuyEnergyData() const { return offer_ ? offer_->getBuyEnergyData() : nullptr; }
std::shared_ptr<DataModalWindow> HelperPlayPanel::getUseEnergyData() const { return offer_ ? offer_->getUseEnergyData() : nullptr; }

void HelperPlayPanel::goToGame() {
    auto* locator = ServiceLocator::Instance();
    const std::string id = entry_->getId();
    auto energy = locator->getServiceLocationEnergy();
    // This call spends the energy as well as checking it, so it belongs exactly once in each
    // start. A missing energy service counts as a refusal and leads to the offer below.
    if (energy && energy->tryPlayOnLocation(id)) {
        if (kind_ == Kind::OPEN) {
            auto user = locator->getUserService();
            auto ads = locator->getServiceAds();
            if (user && ads && user->getCommonStar() > 1) ads->tryShowUnPaidAds();
        }
        // Must be set before goGame, which builds the game scene at once.
        ControllerApp::getInstance()->setSpriteRepresentation(mode_ == 0 ? TYPE_SPRITE_REPRESENTATION::TEXT
                                                                         : TYPE_SPRITE_REPRESENTATION::SPRITE);
        if (kind_ == Kind::OPEN) {
            if (auto audio = locator->getServiceAudio()) audio->playEffect(kSoundEnter);
        }
        MenuNavigation::goGame(id, kind_ == Kind::OPEN);
        return;
    }
    if (offer_) offer_->open();
}
