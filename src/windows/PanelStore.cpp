/*
 * Builds one store tile and carries out the purchase behind its buy button. init creates the tile,
 * lets the add methods attach their widgets to it, and appends it to the list when it is complete.
 * The picture's position and width are shared state: addButton computes them, and the count,
 * price, description and purchase animation are placed from them. A finished touch on the buy
 * button runs onClick, which ends either in the bank invitation or in the coin sound and the
 * flying picture.
 */
#include "windows/PanelStore.h"

#include <algorithm>

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "content/Translator.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "services/IServiceStore.h"
#include "windows/BankInvitation.h"
#include "windows/PlayerAnimationOfBuyInLocationStore.h"
#include "windows/TileList.h"

namespace {

constexpr const char* kTitleFont = "Arial Bold";
constexpr const char* kDescriptionFont = "Marker Felt";
const engine::Color4B kInk{0, 20, 0, 255};
const engine::Color4B kDescriptionInk{2, 34, 2, 255};
// Equal to PlayerAnimationOfBuyInLocationStore::kStartScale, so the flying copy starts at the size
// of the picture it covers. Change the two together.
constexpr float kPictureScale = 0.4f;
constexpr float kCurrencyScale = 0.5f;

const std::string& tr(const std::string& key) { return Translator::getInstance()->t(key); }

std::shared_ptr<engine::Label> label(const std::string& text, float size, const engine::Color4B& colour) {
    auto l = engine::Label::createWithSystemFont(text, kTitleFont, size);
    l->setTextColor(colour);
    l->setAnchorPoint({0.5f, 0.5f});
    return l;
}

}  // namespace

void PanelStore::init(engine::ui::ListView& list, const engine::Size& tileSize) {
    if (!product_.description) return;  // nothing to show or sell
    TileList::addSpacer(list, tileSize);
    auto tile = engine::ui::ImageView::create(TileList::kTilePicture);
    tile->ignoreContentAdaptWithSize(false);
    tile->setContentSize(tileSize);
    // The add methods attach their widgets to tile_, so it must be set before them. addButton must
    // also run before addCountAndPrice and addDescription, which read the picturePosition_ and
    // pictureWidth_ it stores.
    tile_ = tile;
    addText(tileSize);
    addButton(tileSize);
    addCountAndPrice(tileSize);
    addDescription(tileSize);
    addTxtCount(tileSize);
    addBtnBuy(tileSize);
    list.pushBackCustomItem(tile_);
}

void PanelStore::addText(const engine::Size& tile) {
    auto name = label(tr(product_.description->getId()), 32, kInk);
    name->setPosition({tile.width * 0.5f, tile.height - tile.height / 6.f});
    tile_->addChild(name);
}

void PanelStore::addButton(const engine::Size& tile) {
    const std::string& sprite = product_.description->getSprite();
    auto picture = engine::ui::Button::create(sprite, sprite);
    picture->setScale(kPictureScale);
    picture->setTouchEnabled(false);
    picture->setAnchorPoint({0.5f, 0.5f});
    // The content size does not include the scale, so it is applied by hand. A picture 350 wide
    // gives 140, which puts its centre at x = 140 * 6 / 7 = 120. In a tile 240 high, y is 120 + 30
    // = 150.
    pictureWidth_ = picture->getContentSize().width * kPictureScale;
    picturePosition_ = {pictureWidth_ * 6.f / 7.f, tile.height / 2.f + tile.height * 0.125f};
    picture->setPosition(picturePosition_);
    tile_->addChild(picture);
}

void PanelStore::addCountAndPrice(const engine::Size& tile) {
    // A quarter of the tile below the picture's centre: 150 - 60 = 90 in a tile 240 high.
    const float y = picturePosition_.y - tile.height * 0.25f;
    auto count = label("x" + std::to_string(product_.count), 20, kInk);
    count->setPosition({picturePosition_.x, y});
    tile_->addChild(count);

    auto price = label(tr("Price") + " :" + std::to_string(product_.price), 20, kInk);
    price->setPosition({tile.width * 0.5f, y});
    tile_->addChild(price);

    if (!product_.currency) return;
    auto currency = engine::Sprite::create(product_.currency->getSpritePath());
    if (!currency) return;
    currency->setScale(kCurrencyScale);
    // Right of the price, whatever the translation's length.
    const float currencyWidth = currency->getContentSize().width * kCurrencyScale;
    // The price is anchored at its centre, so adding its full width leaves half of it as a gap. A
    // price 90 wide at x = 240 ends at 285; with a currency 30 wide, the icon is placed at 240 +
    // 90 + 2 = 332.
    currency->setPosition({price->getPositionX() + price->getContentSize().width + currencyWidth / 15.f, y});
    tile_->addChild(currency);
}

void PanelStore::addDescription(const engine::Size& tile) {
    const engine::Size view{2.f * tile.width / 3.f - tile.width * 0.125f, tile.height / 3.f};
    // As tall as the text and no taller: scrolling (by finger or wheel)
    // never runs the text out of its window, and a text that fits does not
    // scroll, so the wheel passes on to the list of tiles.
    const std::string describe = tr(product_.description->getDescribe());
    // The zero height lets the label wrap at the view's width and grow as tall as it needs. Font
    // and size must match those of the Text below, or the measure is wrong. In a view 80 high, a
    // text of 60 leaves the inner height at 80, while a text of 100 makes it 104 and leaves 24 to
    // scroll.
    const float textHeight =
        engine::Label::createWithSystemFont(describe, kDescriptionFont, 23, {view.width, 0.f})->getContentSize().height;
    const engine::Size inner{view.width, std::max(view.height, textHeight + 4.f)};
    auto scroll = engine::ui::ScrollView::create();
    scroll->setDirection(engine::ui::ScrollView::Direction::VERTICAL);
    scroll->setBounceEnabled(true);
    scroll->setClippingEnabled(true);
    scroll->setTouchEnabled(true);
    scroll->setContentSize(view);
    scroll->setInnerContainerSize(inner);
    scroll->setPosition({picturePosition_.x + pictureWidth_ / 2.f, tile.height / 2.f - tile.height / 10.f});

    auto text = engine::ui::Text::create(describe, kDescriptionFont, 23);
    text->ignoreContentAdaptWithSize(false);
    text->setContentSize(inner);
    text->setAnchorPoint({0.5f, 0.5f});
    text->setPosition({inner.width / 2.f, inner.height / 2.f});
    text->setTextColor(kDescriptionInk);
    text->setTextHorizontalAlignment(engine::TextHAlignment::LEFT);
    text->setTextVerticalAlignment(engine::TextVAlignment::TOP);
    scroll->addChild(text);
    // This needs the inner size set above; it makes the description open at its first line.
    scroll->jumpToTop();
    tile_->addChild(scroll);
}

void PanelStore::addTxtCount(const engine::Size& tile) {
    auto count = label("x" + std::to_string(product_.count), 30, kInk);
    count->setAnchorPoint({0.5f, 0.f});
    count->setPosition({tile.width * 0.5f, tile.height / 10.f});
    tile_->addChild(count);
}

void PanelStore::addBtnBuy(const engine::Size& tile) {
    auto buy = engine::ui::Button::create(kBuyNormal, kBuyPressed);
    buy->setTitleFontSize(24);
    buy->setTitleText(tr("Buy!"));
    buy->setAnchorPoint({0.5f, 0.f});
    buy->setPosition({tile.width * 0.5f, tile.height / 10.f});
    // The panel owns the tile, the tile owns the button and the button owns this listener. A
    // shared_ptr captured here would close that circle, and none of them would be freed.
    std::weak_ptr<PanelStore> self = weak_from_this();
    buy->addTouchEventListener([self](engine::Node*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        if (auto panel = self.lock()) panel->onClick();
    });
    tile_->addChild(buy);
}

void PanelStore::onClick() {
    auto* locator = ServiceLocator::Instance();
    auto store = locator->getServiceStore();
    const TypeTool tool = product_.description->getTypeTool();
    if (!store || !store->canBuyTool(tool, product_.count).ok) {
        BankInvitation::open();
        return;
    }
    // The purchase reports its own result, which can still be a refusal after the check above. The
    // sound and the flight therefore wait for this answer.
    if (!store->tryBuyTool(tool, product_.count).ok) {
        BankInvitation::open();
        return;
    }
    if (auto audio = locator->getServiceAudio()) audio->playEffect(kCoinSound);
    playAnimationBuy();
}

void PanelStore::playAnimationBuy() {
    auto sprite = engine::Sprite::create(product_.description->getSprite());
    if (!sprite || !tile_) return;
    sprite->setScale(PlayerAnimationOfBuyInLocationStore::kStartScale);
    sprite->setPosition(picturePosition_);
    // picturePosition_ is measured inside the tile, so the copy has to be a child of tile_ to
    // start exactly over the picture.
    tile_->addChild(sprite);
    sprite->runAction(PlayerAnimationOfBuyInLocationStore::createPurchaseFlight());
}
