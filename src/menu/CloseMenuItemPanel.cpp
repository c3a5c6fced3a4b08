/*
 * Builds the menu panel of a location that is still closed: its picture, a plate with two lines
 * telling what is missing, and a button whose releases go to the ButtonBlock. The wording comes
 * from the reason given at construction, through keys chosen by number and then translated. init()
 * creates the widgets from the outside in, because the plate is placed by the picture's size and
 * the text by the plate's.
 */
#include "menu/CloseMenuItemPanel.h"

#include "content/MenuItemDto.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "menu/ButtonBlock.h"
#include "menu/HelperMenuPanel.h"

namespace {
constexpr float kInfoFontSize = 20.f;
// The plate's rim and a little air inside it, as a share of its width.
constexpr float kInfoBorder = 0.04f;
}  // namespace

// The id is read through the member because the parameter has been moved from by then; this needs
// entry_ to be declared before block_. The entry must not be null.
CloseMenuItemPanel::CloseMenuItemPanel(std::shared_ptr<MenuItemDto> entry, ReasonImpossibleOpenLocation reason)
    : entry_(std::move(entry)), reason_(reason), block_(std::make_shared<ButtonBlock>(entry_->getId())) {}

// Picks the word forms for a number of stars: 1 gives "anymore_1" and "star_one", 3 gives
// "anymore_more" and "stars_many_from_1_to_5", 7 gives "anymore_more" and "stars_many". Zero gives
// "anymore_1" with "stars_many".
std::pair<std::string, std::string> CloseMenuItemPanel::getTextKeys(int missingStars) {
    std::string first = missingStars > 1 ? "anymore_more" : "anymore_1";
    std::string second;
    if (missingStars == 1) second = "star_one";
    else if (missingStars >= 2 && missingStars <= 4) second = "stars_many_from_1_to_5";
    else second = "stars_many";
    return {first, second};
}

std::pair<std::string, std::string> CloseMenuItemPanel::getTexts(int missingStars) {
    const auto [first, second] = getTextKeys(missingStars);
    return {HelperMenuPanel::t("For open location ") + HelperMenuPanel::t(first),
            HelperMenuPanel::t("anymore_text") + " " + std::to_string(missingStars) + " " + HelperMenuPanel::t(second)};
}

// The form follows the last digit, except that 11 to 14 take the "many" form: 1 and 21 give
// "coin_one", 3 and 22 give "coins_few", while 5, 11, 12 and 113 give "coins_many".
std::string CloseMenuItemPanel::getCoinKey(int coins) {
    const int lastTwo = coins % 100;
    const int last = coins % 10;
    if (last == 1 && lastTwo != 11) return "coin_one";
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) return "coins_few";
    return "coins_many";
}

std::pair<std::string, std::string> CloseMenuItemPanel::getTexts(const ReasonImpossibleOpenLocation& reason) {
    // Missing stars come first: with 2 stars and 50 coins short, only the stars are named. Coins
    // are named when they alone are missing, and a reason with neither falls back to the star text
    // for its count.
    if (reason.starMissing > 0 || reason.monetMissing <= 0) return getTexts(reason.starMissing);
    const int coins = reason.monetMissing;
    return {HelperMenuPanel::t("For open location ") + HelperMenuPanel::t(coins > 1 ? "anymore_more" : "anymore_1"),
            HelperMenuPanel::t("anymore_text") + " " + std::to_string(coins) + " " +
                HelperMenuPanel::t(getCoinKey(coins))};
}

void CloseMenuItemPanel::init(engine::ui::ListView* list, const engine::Size& panelSize) {
    if (!list) return;
    auto panel = HelperMenuPanel::addSpacerAndPanel(*list, panelSize);
    auto picture = HelperMenuPanel::addPicture(*panel, entry_->getSrcRoomClose());
    picture_ = picture.get();
    auto button = HelperMenuPanel::addActionButton(*panel, HelperMenuPanel::kButtonClose, "play!",
                                                   HelperMenuPanel::kTitleSize);
    button_ = button.get();
    // Replaces the title given above, as the block decides between "UnBlock!" and "play!" from
    // whether the location can be opened now.
    block_->loadTxts(*button);
    // The panel owns the block and the callback only watches it, so a release after the panel is
    // gone does nothing.
    std::weak_ptr<ButtonBlock> block = block_;
    HelperMenuPanel::onRelease(
        *button,
        [block] {
            if (auto b = block.lock()) b->onTouch();
        },
        true);

    auto info = engine::Sprite::create(HelperMenuPanel::kInfoLocked);
    info->setName(HelperMenuPanel::kInfoName);
    info->setPosition({picture->getContentSize().width / 2.f, picture->getContentSize().height / 2.f});
    picture->addChild(info, 1);
    info_ = info.get();
    const engine::Size size = info->getContentSize();
    const auto [firstLine, secondLine] = getTexts(reason_);
    // Right of the middle: the lock on the plate's left keeps its place.
    const float x = 1.2667f * size.width / 2.f;
    // A line is centred on x, so it may reach as far left of x as the
    // plate's inner edge lies right of it; a longer line (a long
    // translation) is drawn smaller rather than over the plate's border.
    const float room = 2.f * (size.width * (1.f - kInfoBorder) - x);
    auto line = [&](const std::string& text, const char* name) {
        auto label = engine::Label::createWithSystemFont(text, "Arial", kInfoFontSize);
        label->setName(name);
        label->setTextColor({0, 0, 0, 255});
        const float width = label->getContentSize().width;
        // Lines that fit keep their size and are never enlarged. The test on room avoids a zero
        // scale when the plate's picture has no size.
        if (width > room && room > 0.f) label->setScale(room / width);
        info->addChild(label);
        return label;
    };
    auto first = line(firstLine, "txt_1");
    first->setPosition({x, size.height / 2.f});
    auto second = line(secondLine, "txt_2");
    // A label that reports no height would put both lines on top of each other, so the font size
    // stands in for it.
    const float lineHeight = first->getContentSize().height > 0.f ? first->getContentSize().height : kInfoFontSize;
    second->setPosition({x, size.height / 2.f - lineHeight});

    HelperMenuPanel::addStars(*panel, *picture, 0, -1.f, nullptr);
    HelperMenuPanel::addPanelName(*picture, entry_->getId(), false);
}
