/*
 * Connects the game's windows to their behaviour: which command each button runs, which controller
 * serves a window, what runs before it opens and which texts it shows. initModalWindowById is the
 * entry point and calls one init method or helper per window. These register everything with the
 * modal window service, which must exist before they run. Controllers are shared objects: the same
 * instance is given to the buttons, to the window service and, for the store and the bank, to the
 * user service as a listener, so all of them act on the same state.
 */
#include "windows/ServiceInitializatorModal.h"

#include <map>
#include <memory>

#include "core/GameFacts.h"
#include "core/ServiceLocator.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "monetisation/IServiceIAP.h"
#include "services/IUserService.h"
#include "windows/BuyBtnBank.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandChangeCategoryTab.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandShowBankPaidAds.h"
#include "windows/CommandTryClosePassedWindow.h"
#include "windows/ControllerBank.h"
#include "windows/ControllerDiary.h"
#include "windows/ControllerInventoryModal.h"
#include "windows/ControllerInventoryResetAll.h"
#include "windows/ControllerModalStore.h"
#include "windows/ControllerSettings.h"
#include "windows/ControllerStoreModalTools.h"
#include "windows/HelperInitializator.h"
#include "core/IServiceModalWindow.h"
#include "windows/TabController.h"
#include "windows/TileList.h"

namespace {

constexpr const char* kInventory = facts::window::kInventory;
constexpr const char* kStore = facts::window::kStore;
constexpr const char* kDiary = facts::window::kDiary;
constexpr const char* kBank = facts::window::kBank;
constexpr const char* kOutOfInventorySound = "music/effects/sound_out_from_inventory.mp3";
constexpr const char* kToolsOn = "modals/inventory/images/button_tools_on.png";
constexpr const char* kEnergyOn = "modals/inventory/images/button_energy_on.png";
// The bank's video offer always reads this many coins, whatever a video pays.
constexpr int kVideoOfferCoins = 150;

// Can return null. initModalWindowById tests this once, and the init methods then use the result
// without testing, so they must not run before that check has passed.
std::shared_ptr<IServiceModalWindow> modals() { return ServiceLocator::Instance()->getServiceModalsWindow(); }

void button(const char* window, const std::string& path, std::shared_ptr<IStrategyBtn> command,
            const std::string& title = "") {
    modals()->setCommandOnBtn(window, CallbackBtnData(path, ItemForBtn(std::move(command), title)));
}

void listenToPlayerData(const std::shared_ptr<IListenerUserState>& listener) {
    // Without a user service the listener is not registered, and the rest of the wiring carries
    // on.
    if (auto user = ServiceLocator::Instance()->getUserService()) user->addListener(listener);
}

// One pack button of the bank and the amount beside it.
struct BankOffer {
    const char* button;
    // Looked up among the pack names of the purchase list, so it must match one of them exactly.
    const char* product;
    const char* text;
    // Selects both the map searched for the amount and the word shown after it.
    bool crystals;
};

// Holds the purchasable packs only. The button keeper_money.frame_buy_right is absent because
// initBank gives it to the video offer.
const BankOffer kBankOffers[] = {
    {"keeper_crystal.frame_buy_center.btn_buy", "second_crystall_real_lumivale",
     "keeper_crystal.frame_buy_center.txt_count", true},
    {"keeper_crystal.frame_buy_left.btn_buy", "first_crystall_real_lumivale", "keeper_crystal.frame_buy_left.txt_count",
     true},
    {"keeper_crystal.frame_buy_right.btn_buy", "third_crystall_real_lumivale",
     "keeper_crystal.frame_buy_right.txt_count", true},
    {"keeper_money.frame_buy_center.btn_buy", "second_monet_real_lumivale", "keeper_money.frame_buy_center.txt_count",
     false},
    {"keeper_money.frame_buy_left.btn_buy", "first_monet_real_lumivale", "keeper_money.frame_buy_left.txt_count",
     false},
};

}  // namespace

// The id is ignored: a call wires all the windows below, whichever one was asked for.
void ServiceInitializatorModal::initModalWindowById(const std::string&) {
    if (ENGINE_FAIL_IF(!modals(), "window wiring before the window service exists; load the content first")) return;
    initInventory();
    initStore();
    initDiary();
    initBank();
    HelperInitializator::initStoreLocation();
    HelperInitializator::initInviteBankWindow();
    HelperInitializator::initAudio();
    ControllerSettings::wire();
    initCloseButton(facts::window::kCloseNote, "music/effects/click_on_first_suget_item.mp3");
    initCloseButton(kDiary, "music/effects/click_on_diary.mp3");
}

// For windows whose closing button is called "menu"; the bank's is called "exit" and is wired in
// initBank without a sound.
void ServiceInitializatorModal::initCloseButton(const char* window, const char* sound) {
    button(window, "menu",
           std::make_shared<CommandDecoratorAudio>(std::make_shared<CommandTryClosePassedWindow>(window), sound));
}

void ServiceInitializatorModal::initInventory() {
    const engine::Size area = TileList::measure(TileList::kAreaPicture);
    auto reset = std::make_shared<ControllerInventoryResetAll>(kInventory);
    // Both category commands receive this one object and the one reset, so they work on common
    // state. The store differs: its commands share only the reset and take the area directly.
    auto tabs = std::make_shared<AllTabController>(area);
    auto energy = std::make_shared<ControllerInventoryModalTools>(tabs, reset, "energy_btn", kEnergyOn, Category::ENERGY);
    auto tools = std::make_shared<ControllerInventoryModalTools>(tabs, reset, "tools_btn", kToolsOn, Category::TOOLS);
    // The tab buttons do not run the category commands directly. They pass a category to this
    // controller, which holds the command for each, so a new category needs an entry in this map
    // as well as a button.
    auto controller = std::make_shared<ControllerInventoryModal>(
        std::map<Category, std::shared_ptr<IStrategyBtn>>{{Category::TOOLS, tools}, {Category::ENERGY, energy}});
    button(kInventory, "energy_btn", std::make_shared<CommandChangeCategoryTab>(Category::ENERGY, controller));
    button(kInventory, "tools_btn", std::make_shared<CommandChangeCategoryTab>(Category::TOOLS, controller));
    modals()->loadDeferredText(kInventory, "name_window", "Inventory");
    modals()->setController(kInventory, controller);
    // The inventory always opens on the tools, whatever was shown last.
    modals()->setCommandBeforeOpen(kInventory, tools);
    initCloseButton(kInventory, kOutOfInventorySound);
}

void ServiceInitializatorModal::initStore() {
    const engine::Size area = TileList::measure(TileList::kAreaPicture);
    auto reset = std::make_shared<ControllerInventoryResetAll>(kStore);
    auto tools = std::make_shared<ControllerStoreModalTools>(area, reset, "tools_btn", kToolsOn, Category::TOOLS);
    auto energy = std::make_shared<ControllerStoreModalTools>(area, reset, "energy_btn", kEnergyOn, Category::ENERGY);
    auto controller = std::make_shared<ControllerModalStore>(
        std::map<Category, std::shared_ptr<IStrategyBtn>>{{Category::TOOLS, tools}, {Category::ENERGY, energy}});
    button(kStore, "energy_btn", std::make_shared<CommandChangeCategoryTab>(Category::ENERGY, controller));
    button(kStore, "tools_btn", std::make_shared<CommandChangeCategoryTab>(Category::TOOLS, controller));
    initCloseButton(kStore, kOutOfInventorySound);
    modals()->loadDeferredText(kStore, "container_money_cristal.your_money", "YOU_HAVE");
    modals()->loadDeferredText(kStore, "name_window", "Store");
    modals()->setController(kStore, controller);
    // Called by hand once, so that the controller handles the current money without waiting for
    // the player's data to change. Later changes reach it through the registration that follows.
    controller->onChange(false, TypeUserData::MONET);
    listenToPlayerData(controller);
}

void ServiceInitializatorModal::initDiary() {
    // One controller serves both flip buttons and is also the command run before opening, so
    // turning pages and opening the diary act on the same object.
    auto controller = std::make_shared<ControllerDiary>();
    button(kDiary, "btn_next", std::make_shared<CommandFlip>(FlipDirection::NEXT, controller));
    button(kDiary, "btn_prev", std::make_shared<CommandFlip>(FlipDirection::PREV, controller));
    modals()->setController(kDiary, controller);
    modals()->setCommandBeforeOpen(kDiary, controller);
}

void ServiceInitializatorModal::initBank() {
    // Award amounts by product name, one map for each kind. Without a purchase service both stay
    // empty, and every pack in kBankOffers then takes the inactive branch below.
    std::map<std::string, int> coins;
    std::map<std::string, int> crystals;
    if (auto iap = ServiceLocator::Instance()->getServiceIAP()) {
        for (const auto& pack : iap->getAllBuyItemMapped()) {
            if (!pack) continue;
            // A pack goes into one map at most, and coins are tested first: one that awards 500
            // coins and 10 crystals is listed as 500 coins only. A pack that awards neither is
            // left out of both.
            if (pack->getAwardCoin() != 0)
                coins[pack->getName()] = pack->getAwardCoin();
            else if (pack->getAwardCrystall() != 0)
                crystals[pack->getName()] = pack->getAwardCrystall();
        }
    }
    const Translator& tr = *Translator::getInstance();
    // Translated once, during wiring, and built into the amount texts. A later change of language
    // does not reach them unless the bank is wired again.
    const std::string coinSuffix = " " + tr.t("Coins");
    const std::string crystalSuffix = " " + tr.t("Crystalls");

    auto controller = std::make_shared<ControllerBank>();
    listenToPlayerData(controller);
    button(kBank, "crystal_tab", std::make_shared<CommandChangeTabBank>(BankTab::CRYSTALL, controller));
    button(kBank, "monet_tab", std::make_shared<CommandChangeTabBank>(BankTab::MONET, controller));
    std::vector<ControllerBank::PackButton> packs;
    for (const BankOffer& offer : kBankOffers) {
        // Searching only the map of the expected kind also catches a product that exists but
        // awards the other currency; it counts as not found.
        const auto& amounts = offer.crystals ? crystals : coins;
        const auto found = amounts.find(offer.product);
        if (found == amounts.end()) {
            // A pack the purchase list lacks would sell nothing and show a
            // wrong amount: its button stays inactive and its amount empty.
            ENGINE_LOG_ERROR("bank: product \"%s\" is not a %s pack of the purchase list; its button \"%s\" stays "
                             "inactive",
                             offer.product, offer.crystals ? "crystal" : "coin", offer.button);
            button(kBank, offer.button, std::make_shared<NullStrategyBtn>(), "Buy!");
            modals()->loadDeferredText(kBank, offer.text, "");
            continue;
        }
        // The same command object goes to the button and into packs, so the controller holds the
        // very command that the button runs.
        auto buy = std::make_shared<BuyBtnBank>(offer.product);
        button(kBank, offer.button, buy, "Buy!");
        packs.push_back({offer.button, offer.product, buy});
        modals()->loadDeferredText(kBank, offer.text,
                                   std::to_string(found->second) + (offer.crystals ? crystalSuffix : coinSuffix));
    }
    // Passed on after the loop, so the controller receives only the packs that were found;
    // inactive buttons are not among them.
    controller->setPackButtons(std::move(packs));
    // This offer does not depend on the purchase list, so it is wired even when none of the packs
    // is available.
    button(kBank, "keeper_money.frame_buy_right.btn_buy", std::make_shared<CommandShowBankPaidAds>(), "Video!");
    modals()->loadDeferredText(kBank, "keeper_money.frame_buy_right.txt_count",
                               std::to_string(kVideoOfferCoins) + coinSuffix);
    button(kBank, "exit", std::make_shared<CommandTryClosePassedWindow>(kBank));
    modals()->setAudioEffectOnOpen(kBank, "music/effects/sound_before_open_bank.mp3");
    modals()->setController(kBank, controller);
    // The controller is registered in a second role here: besides serving the window, it is run
    // before each opening.
    modals()->setCommandBeforeOpen(kBank, controller);
}
