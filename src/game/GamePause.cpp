/*
 * Stops the play behind an opaque card and starts it again when the player wishes. A key press or
 * the loss of window focus leads to pause, which consults the controller and the modal windows
 * first; a lifted finger, the same key or Back leads to resume. The card and its listeners are
 * built at the first successful pause and then shown and hidden. paused_ records that this object
 * stopped the clock, so that it restarts nothing another part has stopped. The object must be
 * owned by a shared pointer before listenToWindow or pause is called.
 */
#include "game/GamePause.h"

#include "content/Translator.h"
#include "core/GameFacts.h"
#include "core/IServiceModalWindow.h"
#include "core/ServiceLocator.h"
#include "engine/director/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "game/GameController.h"

namespace {

constexpr const char* kPausedText = "paused_text";
constexpr const char* kPanel = "modals/common/window_small.png";
constexpr int kPauseKey = 'p';
// Wider than any screen the design width is shown on, either side of it.
constexpr float kCardMargin = 1000.f;

}  // namespace

// The layer is kept by reference and must outlive this object. The controller is held weakly, so
// the pause does not keep a finished game alive.
GamePause::GamePause(engine::Node& layer, std::weak_ptr<GameController> controller)
    : layer_(layer), controller_(std::move(controller)) {}

GamePause::~GamePause() {
    // At shutdown the director may already be gone, and its dispatcher with it. The listeners are
    // null if no card was ever built.
    if (engine::Director::hasInstance()) {
        auto& events = engine::Director::getInstance()->getEventDispatcher();
        if (touches_) events.removeEventListener(touches_.get());
        if (wheel_) events.removeEventListener(wheel_.get());
    }
}

// Kept out of the constructor because shared_from_this needs an existing owner.
void GamePause::listenToWindow() { engine::HostWindow::addListener(shared_from_this()); }

void GamePause::buildCard() {
    // The game's layer holds the design area centred on the screen, whatever
    // the screen's shape: the card's middle is the design area's.
    auto card = engine::LayerColor::create(engine::Color4B{24, 20, 44, 255}, facts::kDesignWidth + 2 * kCardMargin,
                                           facts::kDesignHeight);
    card->setName(kCardName);
    // The card starts one margin left of the design area, so inside it the area's middle lies at
    // the margin plus half the design width.
    card->setPosition({-kCardMargin, 0.f});
    const engine::Vec2 middle{kCardMargin + facts::kDesignWidth / 2.f, facts::kDesignHeight / 2.f};
    if (auto panel = engine::Sprite::create(kPanel)) {
        panel->setPosition(middle);
        card->addChild(panel);
    }
    auto text = engine::Label::createWithSystemFont("", "Arial Bold", 40.f, engine::Size::ZERO,
                                                    engine::TextHAlignment::CENTER);
    text->setTextColor(engine::Color4B{90, 52, 18, 255});
    text->setPosition(middle + engine::Vec2{0.f, 30.f});
    card->addChild(text);
    auto mode = engine::Label::createWithSystemFont("", "Arial", 28.f, engine::Size::ZERO,
                                                    engine::TextHAlignment::CENTER);
    mode->setTextColor(engine::Color4B{120, 80, 40, 255});
    mode->setPosition(middle - engine::Vec2{0.f, 40.f});
    card->addChild(mode);
    // Plain pointers to children the card owns; they are valid as long as card_ holds it. The
    // labels stay empty until pause writes them.
    text_ = text.get();
    mode_ = mode.get();
    card->setVisible(false);
    layer_.addChild(card, kZOrder);

    // The card claims every touch while it shows; lifting the finger goes on.
    touches_ = engine::EventListenerTouchOneByOne::create();
    touches_->setSwallowTouches(true);
    // Claiming the touch at its beginning is what brings its end to this listener.
    touches_->onTouchBegan = [](engine::Touch*) { return true; };
    // This object holds the listener, so a shared pointer captured in it would keep both alive for
    // good.
    std::weak_ptr<GamePause> weak = weak_from_this();
    touches_->onTouchEnded = [weak](engine::Touch*) {
        if (auto self = weak.lock()) self->resume();
    };
    wheel_ = engine::EventListenerMouse::create();
    wheel_->onScroll = [](const engine::Vec2&, float, float) { return true; };
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    events.addEventListenerWithSceneGraphPriority(touches_, card.get());
    events.addEventListenerWithSceneGraphPriority(wheel_, card.get());
    card_ = card;
}

// True means the game is paused on return, also when it was before the call. False means nothing
// was changed.
bool GamePause::pause() {
    if (paused_) return true;
    auto controller = controller_.lock();
    // A play that is already stopped is refused, because resume would later start it against the
    // will of whatever stopped it. With 10 of 10 found the game is won and on its way to the
    // result scene, so no card may cover it.
    if (!controller || !controller->isRunning() || controller->getCountFound() >= controller->getCountToFind())
        return false;
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    // An open window takes precedence; no card is put up beside it.
    if (modals && modals->isOpenedAny()) return false;
    if (!card_) buildCard();
    // In the language of the moment: settings may have changed it since.
    const Translator& t = *Translator::getInstance();
    text_->setString(t.t(kPausedText));
    mode_->setString(t.t(HelperPlayMode::getTextKey(controller->getRules().mode)));
    controller->pauseGame();
    card_->setVisible(true);
    paused_ = true;
    return true;
}

void GamePause::resume() {
    // The listeners remain after the card is hidden. This check keeps a touch that still reaches
    // them from continuing a game that was stopped for another reason.
    if (!paused_) return;
    paused_ = false;
    if (card_) card_->setVisible(false);
    if (auto controller = controller_.lock()) controller->continueGame();
}

// The result tells whether the key was used. The pause key counts as used even when pause refuses;
// Back is taken only while paused and otherwise left to others.
bool GamePause::onKey(int key) {
    if (key == kPauseKey) {
        if (paused_)
            resume();
        else
            pause();
        return true;
    }
    if (paused_ && key == static_cast<int>(engine::KeyCode::Back)) {
        resume();
        return true;
    }
    return false;
}

// Returning focus does not resume: the card stays until the player dismisses it.
void GamePause::onFocusChanged(bool focused) {
    if (!focused) pause();
}
