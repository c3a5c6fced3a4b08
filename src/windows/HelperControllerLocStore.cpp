/*
 * Fills the location store's panels with offers of one tool type. Both entry points run the same
 * fill() and differ in the command they make for the buttons: a purchase with animation and sound,
 * or CommandBuyProductEndGame with a game controller. fill() writes the offers from getOffers()
 * into the panels in order. The limits kept by getOffers() let fill() index the panels and use the
 * descriptions unchecked.
 */
#include "windows/HelperControllerLocStore.h"

#include <functional>

#include "core/ServiceLocator.h"
#include "services/IServiceStore.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandBuyProduct.h"
#include "windows/CommandBuyProductEndGame.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandPlayAnimation.h"
#include "core/IServiceModalWindow.h"
#include "windows/PlayerAnimationOfBuyInLocationStore.h"

namespace {

constexpr const char* kBuyTitle = "Buy!";

using MakeCommand = std::function<std::shared_ptr<IStrategyBtn>(const ProductStoreData&, const std::string&)>;

// One fill: every shown offer's two buttons (each a command of its own), its
// price, count and picture, then the description and name of the last one.
void fill(TypeTool tool, const MakeCommand& makeCommand) {
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    const char* window = HelperControllerLocStore::kWindow;
    const auto offers = HelperControllerLocStore::getOffers(tool);
    const auto& panels = HelperControllerLocStore::panelNames();
    std::string describe;
    std::string name;
    for (size_t i = 0; i < offers.size(); ++i) {
        const ProductStoreData& product = offers[i];
        // In range because getOffers() stops at the number of panels: offer 0 goes to right_panel,
        // offer 2 to left_panel.
        const std::string& panel = panels[i];
        modals->setCommandOnBtn(window, CallbackBtnData(panel, ItemForBtn(makeCommand(product, panel), "")));
        modals->setCommandOnBtn(window,
                                CallbackBtnData(panel + ".sale_btn", ItemForBtn(makeCommand(product, panel), kBuyTitle)));
        modals->loadDeferredText(window, panel + ".price_count", std::to_string(product.price));
        modals->loadDeferredText(window, panel + ".txt_count", "x" + std::to_string(product.count));
        modals->loadTextureToSprite(window, panel + ".compass", product.description->getSprite());
        describe = product.description->getDescribe();
        name = product.description->getId();
    }
    modals->loadDeferredText(window, "text_desc", describe);
    modals->loadDeferredText(window, "name_window", name);
}

}  // namespace

// The order decides which panel gets which offer, and the count caps the offers.
const std::vector<std::string>& HelperControllerLocStore::panelNames() {
    static const std::vector<std::string> names = {"right_panel", "center_panel", "left_panel"};
    return names;
}

std::vector<ProductStoreData> HelperControllerLocStore::getOffers(TypeTool tool) {
    std::vector<ProductStoreData> offers;
    auto store = ServiceLocator::Instance()->getServiceStore();
    if (!store) return offers;
    for (auto& product : store->getAllProductsByCategory(Category::TOOLS)) {
        // With five matching products, the first three in the store's order are taken.
        if (offers.size() == panelNames().size()) break;
        // The null check must stay: fill() and getStrategyForProduct() use the description without
        // testing it.
        if (product.description && product.description->getTypeTool() == tool) offers.push_back(std::move(product));
    }
    return offers;
}

// The product must have a description. The purchase command receives the animation, which targets
// the picture in the given panel, and the audio decorator goes outermost with the coin sound.
std::shared_ptr<IStrategyBtn> HelperControllerLocStore::getStrategyForProduct(const ProductStoreData& product,
                                                                             const std::string& panel) {
    const std::string& picture = product.description->getSprite();
    auto animation = std::make_shared<CommandPlayAnimation>(
        kWindow, std::make_shared<PlayerAnimationOfBuyInLocationStore>(picture, panel + ".compass"));
    return std::make_shared<CommandDecoratorAudio>(std::make_shared<CommandBuyProduct>(product, animation), kCoinSound);
}

void HelperControllerLocStore::initWithNeedType(TypeTool tool) { fill(tool, &getStrategyForProduct); }

void HelperControllerLocStore::initForEndGame(TypeTool tool, const std::shared_ptr<IGameController>& controller) {
    // Capturing by reference is enough, as fill() uses the lambda only during this call; each
    // command is given the shared_ptr itself.
    fill(tool, [&controller](const ProductStoreData& product, const std::string&) -> std::shared_ptr<IStrategyBtn> {
        return std::make_shared<CommandBuyProductEndGame>(product, controller);
    });
}
