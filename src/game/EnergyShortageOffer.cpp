/*
 * Prepares the three windows that can answer a shortage of energy and opens the one that fits. The
 * constructor builds the three data sets once, from default content, the tool's picture and name,
 * and its own button commands. open() then only chooses among them, asking the tool and store
 * services afresh on each call. Commands are nested: a sound wraps an action, which may itself
 * hold the command that closes the window.
 */
#include "game/EnergyShortageOffer.h"

#include "core/ServiceLocator.h"
#include "game/CommandBuyTool.h"
#include "game/CommandOpenAdsWindow.h"
#include "game/CommandOpenUseTool.h"
#include "monetisation/CommandShowAdsMenu.h"
#include "services/IServiceStore.h"
#include "services/IServiceTools.h"
#include "windows/CommandBtnInviteBankOrRunCommand.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandInvokeAll.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "windows/CommandUseTool.h"
#include "core/DataModalWindow.h"
#include "core/IServiceDefaultModalData.h"
#include "core/IServiceModalWindow.h"

namespace {

constexpr const char* kSoundYes = "music/effects/common/sound_yes.mp3";
constexpr const char* kSoundNo = "music/effects/common/sound_no.mp3";

std::shared_ptr<IStrategyBtn> withSound(std::shared_ptr<IStrategyBtn> command, const char* sound) {
    return std::make_shared<CommandDecoratorAudio>(std::move(command), sound);
}

std::shared_ptr<IStrategyBtn> closeWindow(const char* id) { return std::make_shared<CommandTryClosePassedWindow>(id); }

// Close the shortage window, then offer to use the energy tool just bought.
std::shared_ptr<IStrategyBtn> closeAndOfferUse() {
    // Closing stands first in the list because a window is refused while another is open.
    return std::make_shared<CommandInvokeAll>(std::vector<std::shared_ptr<IStrategyBtn>>{
        closeWindow(EnergyShortageOffer::kWindow), std::make_shared<CommandOpenUseTool>(TypeTool::ENERGETIC)});
}

// The default content of a data set with the energy tool's picture and name.
DataModals energyToolData(const std::string& dataId) {
    auto* locator = ServiceLocator::Instance();
    DataModals data;
    // Without this service the data set starts empty; without the tools service or a description
    // it keeps its default picture and header.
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
    // The title is copied out before the entry is written again below; a path the data set lacks
    // gets an empty title.
    const std::string title = it == data.getBtnHandlers().end() ? std::string() : it->second.text;
    data.addBtnHandlers(path, ItemForBtn(std::move(command), title));
}

}  // namespace

EnergyShortageOffer::EnergyShortageOffer(Kind kind) : kind_(kind) {
    DataModals notEnergy = energyToolData(facts::data::kNoEnergy);
    if (kind_ == Kind::INVITE) {
        setButton(notEnergy, "cancel", withSound(closeWindow(kWindow), kSoundNo));
        setButton(notEnergy, "menu", withSound(closeWindow(kWindow), kSoundNo));
        setButton(notEnergy, "ok",
                  withSound(std::make_shared<CommandBtnInviteBankOrRunCommand>(closeAndOfferUse()), kSoundYes));
    } else {
        // For this kind open() shows the data in the three-button window, so cancel and menu have
        // to close that id and not kWindow.
        setButton(notEnergy, "cancel", withSound(closeWindow(kThreeButtonsWindow), kSoundNo));
        setButton(notEnergy, "menu", closeWindow(kThreeButtonsWindow));
        auto watchVideo = std::make_shared<CommandShowAdsMenu>(closeWindow(kWindow));
        setButton(notEnergy, "ok",
                  withSound(std::make_shared<CommandOpenAdsWindow>(watchVideo, closeWindow(kWindow)),
                            kSoundYes));
    }
    notEnergy_ = std::make_shared<DataModalWindow>(notEnergy);

    DataModals buy = energyToolData(facts::data::kBuyEnergetic);
    // The count of 1 matches the one open() asks the store about; change both together.
    setButton(buy, "ok",
              withSound(std::make_shared<CommandBuyTool>(closeAndOfferUse(), TypeTool::ENERGETIC, 1), kSoundYes));
    buyEnergy_ = std::make_shared<DataModalWindow>(buy);

    DataModals use = energyToolData(facts::data::kUseEnergetic);
    setButton(use, "ok",
              withSound(std::make_shared<CommandUseTool>(closeWindow(kWindow), TypeTool::ENERGETIC),
                        kSoundYes));
    useEnergy_ = std::make_shared<DataModalWindow>(use);
}

bool EnergyShortageOffer::open() const {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return false;
    auto tools = locator->getServiceTools();
    auto store = locator->getServiceStore();
    // A tool already owned goes before a purchase: with one tool and coins for another, the player
    // is asked to use the first. A missing tools or store service counts as "not possible" and
    // falls through to the next case.
    if (tools && tools->canUseTool(TypeTool::ENERGETIC)) {
        return modals->tryOpen(kWindow, useEnergy_);
    } else if (store && store->canBuyTool(TypeTool::ENERGETIC, 1).ok) {
        return modals->tryOpen(kWindow, buyEnergy_);
    } else {
        // The window id follows the same kind_ test as the buttons in the constructor.
        return modals->tryOpen(kind_ == Kind::INVITE ? kWindow : kThreeButtonsWindow, notEnergy_);
    }
}
