/*
 * Builds the panel node for one object, as a picture or a translated caption, and plays its exit
 * when the object is found. init creates the node hidden; the grid then activates the entry,
 * numbers it and shows it. clickOnSceneEqual starts the exit animation and reports the cell number
 * to the grid, which may refill that cell during the same call.
 */
#include "game/CInterfaceEqualSprite.h"

#include "content/Translator.h"
#include "engine/actions/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "game/GameFeedback.h"
#include "game/IDescriberGrid.h"

namespace {
const engine::Color4B kCaptionColour{34, 44, 6, 255};
// The steps run one after the other: 0.7 s growing to 1.5 times the current scale, then 1 s
// fading, 1.7 s in all.
constexpr float kFoundGrowSeconds = 0.7f;
constexpr float kFoundGrowFactor = 1.5f;
constexpr float kFoundFadeSeconds = 1.0f;
}  // namespace

// The layer is kept as a plain pointer, so it must still exist when init adds the content to it.
CInterfaceEqualSprite::CInterfaceEqualSprite(engine::Node* parentLayer, SpriteRepresentation representation)
    : parent_(parentLayer), representation_(std::move(representation)) {}

void CInterfaceEqualSprite::init(TYPE_SPRITE_REPRESENTATION mode) {
    if (mode == TYPE_SPRITE_REPRESENTATION::SPRITE) {
        content_ = engine::Sprite::create(representation_.equalSprite);
        // A missing picture is logged by the sprite; the entry still takes
        // its place in the panel so the play can go on.
        if (!content_) content_ = engine::Sprite::create();
    } else {
        auto label = engine::Label::createWithSystemFont(Translator::getInstance()->t(representation_.text), kFont,
                                                         kFontSize);
        label->setTextColor(kCaptionColour);
        content_ = label;
    }
    content_->setName(representation_.name);
    if (parent_) parent_->addChild(content_);
    content_->setVisible(false);
}

void CInterfaceEqualSprite::setVisible() {
    if (content_) content_->setVisible(true);
}

void CInterfaceEqualSprite::setInvisible() {
    if (content_) content_->setVisible(false);
}

void CInterfaceEqualSprite::fadeOut() {
    if (!content_) return;
    // Unlike clickOnSceneEqual, this starts at once and leaves the entry active and in its cell.
    content_->runAction(engine::Sequence::create(
        {engine::ScaleBy::create(kFoundGrowSeconds, kFoundGrowFactor), engine::FadeOut::create(kFoundFadeSeconds)}));
}

void CInterfaceEqualSprite::clickOnSceneEqual() {
    // The entry waits for its object to land on it, then grows and fades
    // over the entry that takes its cell.
    if (content_) {
        // Raised by one because the next entry is placed in the same cell while this one is still
        // visible.
        content_->setLocalZOrder(content_->getLocalZOrder() + 1);
        content_->runAction(engine::Sequence::create(
            {engine::DelayTime::create(GameFeedback::kFlightSeconds), engine::ScaleBy::create(kFoundGrowSeconds, kFoundGrowFactor),
             engine::FadeOut::create(kFoundFadeSeconds)}));
    }
    // Cleared before the grid is told, so the entry can no longer be found by the time its cell is
    // refilled.
    active_ = false;
    if (auto describer = describer_.lock()) describer->notifyThatGreedBecameFree(numInGrid_);
}

void CInterfaceEqualSprite::initRestart() {
    setInvisible();
    active_ = false;
    // -1 means no cell; CGridSystem ignores a negative index, so such an entry frees nothing.
    numInGrid_ = -1;
}
