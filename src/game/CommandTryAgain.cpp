/*
 * Tries to pay for the location first, then goes one of two ways: into a new game scene or to the
 * energy offer. The offer object is made once with the command and reused on each failed try.
 */
#include "game/CommandTryAgain.h"

#include "audio/IAudioService.h"
#include "core/IServiceModalWindow.h"
#include "core/ServiceLocator.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transition.h"
#include "game/EnergyShortageOffer.h"
#include "monetisation/IServiceAds.h"
#include "services/ControllerApp.h"
#include "services/IServiceLocationEnergy.h"
#include "services/IUserService.h"

namespace {
constexpr const char* kSoundEnter = "music/effects/sound_in_location.mp3";
}  // namespace

CommandTryAgain::CommandTryAgain(std::string locationId)
    : locationId_(std::move(locationId)),
      offer_(std::make_shared<EnergyShortageOffer>(EnergyShortageOffer::Kind::INVITE)) {}

void CommandTryAgain::onPressEnded() {
    auto* locator = ServiceLocator::Instance();
    auto energy = locator->getServiceLocationEnergy();
    // A missing energy service leads to the offer, just as a refusal does.
    if (energy && energy->tryPlayOnLocation(locationId_)) {
        auto user = locator->getUserService();
        auto ads = locator->getServiceAds();
        // With 1 star no ad is asked for; 2 is the first count that passes.
        if (user && ads && user->getCommonStar() > 1) ads->tryShowUnPaidAds();
        if (auto audio = locator->getServiceAudio()) audio->playEffect(kSoundEnter);
        auto* app = ControllerApp::getInstance();
        // The location is handed over before makeGameScene, which takes no argument to tell it
        // which one to build.
        app->goGame(locationId_);
        if (auto scene = app->makeGameScene()) app->changeScene(engine::TransitionFade::create(kFadeSeconds, scene));
        return;
    }
    // The offer takes the card's place; the game brings the card back once
    // no window is open.
    if (auto modals = locator->getServiceModalsWindow()) modals->closeAll();
    offer_->open();
}
