/*
 * Builds the parts of a location panel as engine nodes and hangs them on the panel or on its
 * picture button. The functions keep no state between calls: a caller makes the panel, then the
 * picture, and hands that button to the later steps, which read its size and position to place
 * their own nodes. The name plate, award, mode badge and price tag become children of a button and
 * use its coordinates, while the stars, energy cost and action button are placed in the panel's.
 * Texts pass through t() on the way, apart from plain numbers.
 */
#include "menu/HelperMenuPanel.h"

#include <algorithm>

#include "pack/DataGame.h"
#include "content/LocationDto.h"
#include "content/Translator.h"
#include "engine/actions/Action.h"
#include "engine/core/Log.h"
#include "engine/render/ShaderProgram.h"
#include "engine/scene/Layer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextFit.h"

namespace {

constexpr float kEnergyIconScale = 0.7f;
constexpr float kPressedScale = 0.8f;
constexpr float kPressDuration = 0.05f;
// Marks the press shrink so the release stops exactly that action.
constexpr int kPressActionTag = 0x3e1;
const engine::Color4B kBlack{0, 0, 0, 255};
// The share of the name plate's width inside its pointed ends.
constexpr float kPlateField = 0.85f;

// Measures a picture through the texture cache, without building a sprite for it. When no texture
// comes back the size is zero, so an offset derived from it vanishes and the part is still placed.
engine::Size pictureSize(const std::string& path) {
    auto texture = engine::TextureCache::getInstance().addImage(path);
    return texture ? texture->getContentSize() : engine::Size{};
}

std::shared_ptr<engine::Label> blackText(const std::string& text, const char* font, float size) {
    auto label = engine::Label::createWithSystemFont(text, font, size);
    label->setTextColor(kBlack);
    return label;
}

// The shrink has to be stopped before the scale is reset. After a tap shorter than kPressDuration
// it is still running, and its next step would overwrite the 1.
void restoreSize(engine::Node& button) {
    button.stopActionByTag(kPressActionTag);
    button.setScale(1.f);
}

}  // namespace

std::string HelperMenuPanel::t(const std::string& key) { return Translator::getInstance()->t(key); }

std::shared_ptr<engine::Sprite> HelperMenuPanel::addSpacerAndPanel(engine::ui::ListView& list,
                                                                   const engine::Size& panelSize) {
    auto spacer = engine::Node::create();
    // A panel 500 wide gets a gap of 100 before it. Each call therefore adds two list items, and
    // list indices count the gaps too. MenuSession::restOnCards tells cards from gaps by width, so
    // the gap must stay narrower than nine tenths of a panel.
    spacer->setContentSize({panelSize.width / 5.f, panelSize.height});
    list.pushBackCustomItem(spacer);
    auto panel = engine::Sprite::create(kBackground);
    panel->setName(kPanelName);
    panel->setContentSize(panelSize);
    list.pushBackCustomItem(panel);
    return panel;
}

std::shared_ptr<engine::ui::Button> HelperMenuPanel::addPicture(engine::Node& panel, const std::string& picture) {
    auto button = engine::ui::Button::create(picture);
    button->setName(kPictureName);
    const engine::Size size = panel.getContentSize();
    // The offset is measured on kButton whatever image the action button later uses, so the
    // picture sits at the same height on every panel of one size. With a panel 600 high and a
    // button picture 100 high the centre is at 300 - 100 = 200.
    button->setPosition({size.width / 2.f, size.height / 2.f - pictureSize(kButton).height});
    panel.addChild(button);
    return button;
}

std::shared_ptr<engine::ui::Button> HelperMenuPanel::addActionButton(engine::Node& panel, const std::string& image,
                                                                     const std::string& titleKey, float titleSize) {
    auto button = engine::ui::Button::create(image);
    button->setName(kActionName);
    button->setPosition({panel.getContentSize().width / 2.f, 0.f});
    button->setTitleFontName("Arial Bold");
    button->setTitleFontSize(titleSize);
    button->setTitleText(t(titleKey));
    // Order 1 draws the button over the picture, which addPicture adds without an order of its
    // own.
    panel.addChild(button, 1);
    return button;
}

void HelperMenuPanel::onRelease(engine::ui::Button& button, std::function<void()> action, bool zoom) {
    using Type = engine::ui::Widget::TouchEventType;
    button.setTouchEnabled(true);
    // The button keeps the listener and the listener keeps the action. An action that holds the
    // button's owner should hold it weakly, as HelperPlayPanel does, or the two keep each other
    // alive.
    button.addTouchEventListener([action = std::move(action), zoom](engine::Node* sender, Type type) {
        if (zoom && sender) {
            if (type == Type::BEGAN) {
                auto shrink = engine::ScaleTo::create(kPressDuration, kPressedScale);
                // The tag lets restoreSize find this action again; without it the release could
                // not stop the shrink alone.
                shrink->setTag(kPressActionTag);
                sender->runAction(shrink);
            } else if (type == Type::ENDED || type == Type::CANCELED) {
                restoreSize(*sender);
            }
        }
        // A cancelled touch gets its size back above but does not reach the action. The call comes
        // last because the action may replace the scene, and the sender is not used after it.
        if (type == Type::ENDED) action();
    });
}

std::shared_ptr<engine::ShaderProgram> HelperMenuPanel::createStarProgram() {
    auto program = engine::ShaderProgram::createWithFilenames(kStarVertexShader, kStarFragmentShader);
    if (!program) return nullptr;
    // Attribute locations take effect only when a program is linked, so the three bindings must
    // stay ahead of link().
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_POSITION, engine::VERTEX_ATTRIB_POSITION);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_COLOR, engine::VERTEX_ATTRIB_COLOR);
    program->bindAttribLocation(engine::ShaderProgram::ATTRIBUTE_NAME_TEX_COORD, engine::VERTEX_ATTRIB_TEX_COORD);
    program->link();
    return program;
}

engine::Node* HelperMenuPanel::addStars(engine::Node& panel, const engine::ui::Button& picture, int full,
                                        float percent, const std::shared_ptr<engine::ShaderProgram>& program) {
    auto row = engine::Node::create();
    row->setName(kStarsName);
    panel.addChild(row, 1);
    const engine::Size pic = picture.getContentSize();
    const float starWidth = pictureSize(kStarClose).width;
    // The row is centred on the picture: slot 2 sits over its middle.
    const float y = pic.height + picture.getPositionY() / 2.f;
    // Counts outside 0 to 5 are pulled into range. With 5 open stars no slot index equals `open`,
    // so no partly filled star appears.
    const int open = std::clamp(full, 0, 5);
    for (int i = 0; i < 5; ++i) {
        const bool isOpen = i < open;
        auto star = engine::Sprite::create(isOpen ? kStar : kStarClose);
        star->setName("star_" + std::to_string(i));
        // Slots 0 to 4 lie -2 to 2 star widths from the picture's middle. With stars 40 wide and
        // the picture at x 300 they stand at 220, 260, 300, 340 and 380.
        star->setPosition({picture.getPositionX() + starWidth * static_cast<float>(i - 2), y});
        // Only the first slot after the open ones can be partly filled. With full 3 and percent
        // 0.4, slots 0 to 2 are open, slot 3 is revealed to 40 percent and slot 4 stays closed. A
        // negative percent or a null program leaves slot 3 plainly closed as well.
        if (i == open && percent >= 0.f && program) {
            auto state = std::make_shared<engine::ShaderState>(program);
            state->setUniformFloat("percent", std::clamp(percent, 0.f, 1.f));
            // The sprite itself carries the closed star, so the open one has to reach the shader
            // as a second texture.
            state->setUniformTexture("img_star_open", engine::TextureCache::getInstance().addImage(kStar));
            star->setShaderProgram(program);
            star->setShaderState(state);
        }
        row->addChild(star);
    }
    // The caller gets a plain pointer: the row belongs to the panel and must not be used after the
    // panel drops it.
    return row.get();
}

void HelperMenuPanel::addPanelName(engine::ui::Button& picture, const std::string& locationId, bool bold) {
    auto plate = engine::Sprite::create(kPlate);
    plate->setName(kPlateName);
    const engine::Size size = plate->getContentSize();
    plate->setPosition({picture.getContentSize().width / 2.f, size.height / 2.f});
    // An id the game data does not know is itself used as the text key, so the plate still gets a
    // label.
    std::string name = locationId;
    if (auto location = DataGame::Instance()->getLocationDataById(locationId)) name = location->getName();
    auto label = blackText(t(name), bold ? "Arial Bold" : "Arial", 30.f);
    label->setName("txt");
    label->setPosition({size.width / 2.f, size.height / 2.f});
    // A long name (in Russian most often) is drawn smaller, within the
    // plate's cream field rather than over its pointed ends.
    engine::ui::shrinkToFit(*label, {size.width * kPlateField, 0.f});
    plate->addChild(label);
    picture.addChild(plate, 2);
}

namespace {
// An icon at `at` with its amount below it (the "txt" child) and its caption
// above, as the energy cost and the award columns show them.
void addFigure(engine::Node& group, std::shared_ptr<engine::Sprite> icon, const engine::Vec2& at,
               const std::string& amount, const std::string& caption) {
    // Both texts are spaced by the icon's height: for one 80 high the amount is centred 60 below
    // the icon's centre and the caption 60 above it.
    const float h = icon->getContentSize().height;
    icon->setPosition(at);
    group.addChild(icon);
    auto value = blackText(amount, "Arial", 36.f);
    value->setName("txt");
    value->setPosition({at.x, at.y - 0.75f * h});
    group.addChild(value);
    auto title = blackText(caption, "Arial", 24.f);
    title->setPosition({at.x, at.y + 0.75f * h});
    group.addChild(title);
}
}  // namespace

void HelperMenuPanel::addEnergyCost(engine::Node& panel, const engine::ui::Button& picture, int cost) {
    auto group = engine::Node::create();
    group->setName(kEnergyName);
    auto icon = engine::Sprite::create(kEnergyIcon);
    icon->setScale(kEnergyIconScale);
    // The size is read before the icon is moved into addFigure, since the move leaves this pointer
    // empty.
    const engine::Size iconSize = icon->getContentSize();
    // The icon's centre lies one icon width beyond the picture's right edge. For a picture 400
    // wide at x 300 and an icon 60 wide that is 300 + 200 + 60 = 560.
    const float x = picture.getPositionX() + picture.getContentSize().width / 2.f + iconSize.width;
    const float y = 1.8f * iconSize.height;
    addFigure(*group, std::move(icon), {x, y}, "-" + std::to_string(cost), t("Expenses:"));
    panel.addChild(group, 1);
}

void HelperMenuPanel::addAward(engine::ui::Button& picture, int coins) {
    auto group = engine::Node::create();
    group->setName(kAwardName);
    auto icon = engine::Sprite::create(kCoinIcon);
    const engine::Size iconSize = icon->getContentSize();
    // Negative x in the picture's own coordinates puts the column left of its edge, clear of the
    // picture.
    const float x = -iconSize.width;
    const float y = 0.45f * picture.getContentSize().height;
    addFigure(*group, std::move(icon), {x, y}, "+" + std::to_string(coins), t("Award:"));
    picture.addChild(group, 1);
}

void HelperMenuPanel::addMode(engine::ui::Button& picture, int mode) {
    auto badge = engine::Sprite::create(kModeBadge);
    badge->setName(kModeName);
    badge->setPosition({0.f, picture.getContentSize().height});
    // Any mode other than 0 is drawn as silhouettes. HelperPlayPanel::goToGame splits the modes
    // the same way, and the two must agree or the badge would announce another game than the one
    // started.
    auto sign = engine::Sprite::create(mode == 0 ? kModeWords : kModeSilhouettes);
    sign->setName(mode == 0 ? "txt" : "silhouette");
    const engine::Size size = badge->getContentSize();
    sign->setPosition({size.width / 2.f, size.height / 2.f});
    badge->addChild(sign);
    picture.addChild(badge, 2);
}

void HelperMenuPanel::addPriceTag(engine::ui::Button& button, int price, int missing) {
    if (engine::Node* old = button.getChildByName(kPriceTagName)) old->removeFromParent();
    std::string text = std::to_string(price);
    if (missing > 0) {
        std::string more = t("coins_short");
        // With price 500, missing 120 and a translation "need %1 more" the tag reads "500  (need
        // 120 more)". Only the first "%1" is replaced, and a translation without it is shown as it
        // is.
        const size_t at = more.find("%1");
        if (at != std::string::npos) more.replace(at, 2, std::to_string(missing));
        text += "  (" + more + ")";
    }
    // Light on a dark plate: legible over the cream panel and the picture.
    auto label = engine::Label::createWithSystemFont(text, "Arial Bold", 26.f);
    label->setTextColor(engine::Color4B{255, 244, 214, 255});
    auto coin = engine::Sprite::create(kCoinIcon);
    const float coinSize = 30.f;
    // The check on the height also guards the division: a coin without a height keeps scale 1.
    const float coinScale = coin && coin->getContentSize().height > 0.f ? coinSize / coin->getContentSize().height : 1.f;
    const engine::Size ls = label->getContentSize();
    // The 28 is 10 before the coin, 8 between coin and text and 10 after the text. A label 60 wide
    // gives a plate of 118: the coin spans 10 to 40 and the text 48 to 108. Changing one margin
    // means changing the positions below too.
    const float w = ls.width + coinSize + 28.f, h = std::max(ls.height, coinSize) + 8.f;
    auto plate = engine::LayerColor::create(engine::Color4B{43, 36, 63, 235}, w, h);
    plate->setName(kPriceTagName);
    const engine::Size bs = button.getContentSize();
    // Half of the leftover width centres the plate, and the 6 lets it overlap the button's top
    // edge.
    plate->setPosition({(bs.width - w) / 2.f, bs.height - 6.f});
    if (coin) {
        coin->setScale(coinScale);
        coin->setPosition({10.f + coinSize / 2.f, h / 2.f});
        plate->addChild(coin);
    }
    // Anchored at its left middle, the text starts right after the coin whatever its length.
    label->setAnchorPoint({0.f, 0.5f});
    label->setPosition({18.f + coinSize, h / 2.f});
    plate->addChild(label);
    button.addChild(plate, 2);
}
