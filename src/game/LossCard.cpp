/*
 * Fills the data of a loss window and queues it with the modal window service. The open call takes
 * the window's description by id, attaches the button answers and the text from foundText, swaps
 * in a star row made from the recorded progress, and queues the window last. Without the modal
 * service nothing happens.
 */
#include "game/LossCard.h"

#include "content/Translator.h"
#include "core/DataModalWindow.h"
#include "core/IServiceModalWindow.h"
#include "core/ServiceLocator.h"
#include "engine/scene/Sprite.h"
#include "core/ItemForBtn.h"
#include "game/WindowDataButtons.h"
#include "services/IServiceProgressLocation.h"

namespace {

constexpr const char* kStar = "menu/data/star.png";
constexpr const char* kStarClosed = "menu/data/star_close.png";

// Swaps the first occurrence only; a text without the token comes back unchanged.
std::string replaced(std::string text, const std::string& token, const std::string& by) {
    const size_t at = text.find(token);
    if (at != std::string::npos) text.replace(at, token.size(), by);
    return text;
}

// Five stars in a row centred on the node's origin: the location's own
// filled, the rest closed.
std::shared_ptr<engine::Node> starRow(int stars) {
    auto row = engine::Node::create();
    row->setName("star_row");
    // The filled star's width sets the spacing; 60 stands in when that picture can't be loaded.
    const float w = engine::Sprite::create(kStar) ? engine::Sprite::create(kStar)->getContentSize().width : 60.f;
    for (int i = 0; i < facts::kMaxStarsPerLocation; ++i) {
        auto star = engine::Sprite::create(i < stars ? kStar : kStarClosed);
        if (!star) continue;
        star->setName(i < stars ? "star" : "star_closed");
        // Subtracting 2 puts the third of five stars at zero: with a width of 60 they stand at
        // -132, -66, 0, 66 and 132.
        star->setPosition({(static_cast<float>(i) - 2.f) * w * 1.1f, 0.f});
        row->addChild(star);
    }
    return row;
}

}  // namespace

std::string LossCard::foundText(int found, int total) {
    const std::string pattern = Translator::getInstance()->t("loss_found");
    return replaced(replaced(pattern, "%1", std::to_string(found)), "%2", std::to_string(total));
}

void LossCard::open(int found, int total, const std::string& locationId, std::shared_ptr<IStrategyBtn> menu,
                    std::shared_ptr<IStrategyBtn> tryAgain) {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return;
    auto progress = locator->getServiceProgressLocation();
    DataModals data = window_data::byId(kData);
    data.addBtnHandlers("cancel", ItemForBtn(menu, "Menu"));
    data.addBtnHandlers("menu", ItemForBtn(menu, ""));
    data.addBtnHandlers("ok", ItemForBtn(std::move(tryAgain), "Try again"));
    data.addTextHandlers(kFoundText, foundText(found, total));
    // Without a progress service the row shows no filled star.
    modals->replaceAllChildWithNewNode(kWindow, kStars, starRow(progress ? progress->getCountStar(locationId) : 0));
    modals->putInQueue(kWindow, std::make_shared<DataModalWindow>(data));
}
