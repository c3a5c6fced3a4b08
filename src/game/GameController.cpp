/*
 * Counts finds and time for a round in progress and moves it to its end. The constructor picks the
 * rules from the play mode. onInitGame then deals the objects to the view and, for a clock that
 * counts down, joins the global timer, so the controller must already be owned by a shared pointer
 * when onInitGame runs. After that onTick takes seconds, onTouchFire takes penalties and onClick
 * counts finds. All of them meet in timeLeft_, found_, running_ and lost_: running_ lets the clock
 * move, while lost_ turns a tick into a check whether the loss card must come back.
 */
#include "game/GameController.h"

#include <algorithm>
#include <map>

#include "services/ControllerApp.h"
#include "core/GlobalTimer.h"
#include "core/IServiceConstantData.h"
#include "core/IUtilsService.h"
#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Transition.h"
#include "game/CommandAfterGame.h"
#include "game/CommandContinueGameImpl.h"
#include "game/CommandExitDirectMenu.h"
#include "game/CommandGoMenu.h"
#include "game/CommandShowLossCard.h"
#include "game/CommandTryAgain.h"
#include "game/LossCard.h"
#include "game/CommandOpenSettingsInGame.h"
#include "game/ComponentZoom.h"
#include "game/IGameClock.h"
#include "game/IStrategyPenalty.h"
#include "game/IGameView.h"
#include "game/ProgressBarFoundObjects.h"
#include "game/TouchEventManager.h"
#include "game/WonScene.h"
#include "services/IServiceProgressLocation.h"
#include "services/IServiceTools.h"
#include "core/CallbackBtnData.h"
#include "windows/CommandDecoratorAudio.h"
#include "core/IServiceModalWindow.h"

namespace {

constexpr const char* kSoundFound = "music/effects/object_found.mp3";
constexpr const char* kSoundMiss = "music/effects/game_scene/click_miss.mp3";
constexpr const char* kSoundEndTime = "music/effects/sound_on_end_time.mp3";
constexpr const char* kSoundWatch = "music/effects/watch.mp3";
constexpr const char* kSoundPointer = "music/effects/sound_monocle.mp3";
constexpr const char* kSoundYes = "music/effects/common/sound_yes.mp3";
constexpr const char* kSoundNo = "music/effects/common/sound_no.mp3";
constexpr const char* kSoundOutOfStore = "music/effects/sound_out_from_inventory.mp3";
constexpr const char* kFoundLabel = "Found:";
// Windows that belong to the whole game scene whatever the general parent.
constexpr const char* kWindowsOverScene[] = {facts::window::kBank, facts::window::kAwardCrystal,
                                            facts::window::kAwardMonet};

// Without an audio service the effect is skipped and the play goes on.
void playEffect(const char* path) {
    if (auto audio = ServiceLocator::Instance()->getServiceAudio()) audio->playEffect(path);
}

}  // namespace

// Nothing here may call shared_from_this, because no shared pointer owns the object yet; commands
// and the timer therefore wait for onInitGame. The rules are fixed here for the whole play, and
// m_strategy is the penalty taken from them, null when the mode has none.
GameController::GameController(const std::shared_ptr<IGameView>& view, engine::Node* sceneRoot,
                               engine::Node* controlLayer)
    : view_(view), sceneRoot_(sceneRoot) {
    components_.push_back(std::make_shared<ComponentZoom>(view));
    rules_ = PlayRules::forMode(ControllerApp::getInstance()->getPlayMode());
    for (const auto& component : components_) component->init(sceneRoot_);
    auto* locator = ServiceLocator::Instance();
    tools_ = locator->getServiceTools();
    constants_ = locator->getServiceConstData();
    m_strategy = rules_.penalty;
    // Without a control layer there is no progress bar, so later uses of progress_ test it first.
    if (controlLayer) progress_ = std::make_shared<ProgressBarFoundObjects>(*controlLayer, kFoundLabel);
}

GameController::~GameController() = default;

void GameController::onInitGame() {
    auto* locator = ServiceLocator::Instance();
    auto modals = locator->getServiceModalsWindow();
    if (modals && sceneRoot_) {
        // Every in-game window opens over the whole game scene, beside the
        // frame rather than inside it: inside, a window stood 80 units too
        // high (the frame sits above the panel) and under the interface,
        // whose tool buttons stayed live over a window that should have
        // taken every touch.
        engine::Node* overScene = sceneRoot_->getParent() ? sceneRoot_->getParent() : sceneRoot_;
        modals->initLayer(overScene);
        for (const char* id : kWindowsOverScene) modals->initLayer(id, overScene);
    }

    const std::string& id = ControllerApp::getInstance()->getIdLocation();
    auto location = DataGame::Instance()->getLocationDataById(id);
    // Returning here leaves the timer unjoined and the view without objects.
    if (!location) {
        ENGINE_LOG_ERROR("game: no location '%s' in the location list; nothing to play", id.c_str());
        return;
    }
    if (auto audio = locator->getServiceAudio()) audio->playBackGround(location->getBkgMusic());
    // A command given through setAfterGameCommand before this call is kept; the default fills the
    // gap only when none was set.
    if (!afterGame_)
        afterGame_ = std::make_shared<CommandAfterGame>(sceneRoot_, shared_from_this(),
                                                        std::make_shared<CommandShowLossCard>(shared_from_this()));

    // toFind_ has to be known before the progress bar is set up and before the active objects are
    // drawn, since both take it. Without the service it stays 0.
    if (auto progress = locator->getServiceProgressLocation()) toFind_ = progress->getCountSubjectOnLocation(id);
    if (progress_) progress_->init(toFind_);

    auto view = view_.lock();
    if (!view) return;

    const std::vector<HoObjectDto> objects = location->getObjects();
    auto utils = locator->getUtilsService();
    // Maps an object's index to whether it is to be found. An index mapped to false and an index
    // absent from the map end the same way: with {0: true, 3: false}, object 0 is active while
    // objects 1 and 3 are not.
    const std::map<int, bool> active =
        utils ? utils->getActiveAndFakeIndexes(static_cast<int>(objects.size()), toFind_) : std::map<int, bool>{};
    std::vector<SpriteRepresentation> list;
    list.reserve(objects.size());
    for (size_t i = 0; i < objects.size(); ++i) {
        const HoObjectDto& object = objects[i];
        // A fresh 0 or 1 for each object picks which of its placements is used, so the same
        // location can look different from one play to the next. Without the utils service
        // placement 0 is used.
        const int placement = utils ? utils->getRandomInt(0, 1) : 0;
        const auto it = active.find(static_cast<int>(i));
        list.emplace_back(object.getName(), object.getEqualSprite(), object.getText(), object.getRealSprite(),
                          object.getDtoSpriteByPos(placement), it != active.end() && it->second);
    }
    view->setMode(ControllerApp::getInstance()->getSpriteRepresent());
    view->setObjects(std::move(list));

    view->showPlayMode(Translator::getInstance()->t(HelperPlayMode::getTextKey(rules_.mode)));
    // The start time is set before the timer is joined, so that the first tick counts down from it
    // and not from 0. A clock that does not count down gets no ticks from here; onClick refreshes
    // its display instead. The call to showTime puts the first value up at once, without waiting
    // for a tick.
    timeLeft_ = rules_.clock->getStartSeconds();
    if (rules_.clock->isCountingDown()) GlobalTimer::Instance()->addTimer(shared_from_this());
    showTime(timeLeft_);

    if (modals) {
        // Leaving the store window through its "menu" button plays the sound and continues the
        // game.
        auto resume = std::make_shared<CommandContinueGameImpl>(shared_from_this(), kLocationStoreWindow);
        modals->setCommandOnBtn(kLocationStoreWindow,
                                CallbackBtnData("menu", ItemForBtn(std::make_shared<CommandDecoratorAudio>(
                                                                       resume, kSoundOutOfStore),
                                                                   "")));
    }
}

// A null or inactive view counts for nothing, but the test for the end still runs after it. With 5
// objects to find, the fifth active click raises found_ from 4 to 5 and leaves for the result
// scene within the same call.
void GameController::onClick(std::shared_ptr<IView> view) {
    if (view && view->isActive()) {
        playEffect(kSoundFound);
        view->hide();
        ++found_;
        if (progress_) progress_->onFoundObject();
        // Runs after found_ has grown, because showTime also hands the clock the number of finds.
        // A counting-down clock is left to its next tick.
        if (!rules_.clock->isCountingDown()) showTime(timeLeft_);
    }
    if (found_ == toFind_) goMenu();
}

void GameController::goMenu() {
    ControllerApp::getInstance()->changeScene(engine::TransitionFade::create(kWonFadeSeconds, WonScene::createScene()));
}

// Charges a miss. A mode without a penalty, or a penalty of 0 or less, costs nothing and shows
// neither mark nor sound.
void GameController::onTouchFire() {
    auto* touches = TouchEventManager::getInstance();
    if (!touches->canTouch()) return;
    if (!m_strategy) {
        ENGINE_LOG_INFO("m_strategy == nullptr = true");
        return;
    }
    const int seconds = m_strategy->calcSecondPenalty();
    if (seconds <= 0) return;
    if (auto view = view_.lock()) view->showPenalty(touches->getLastTouchPoint(), seconds);
    // Held at 0: with 3 seconds left a penalty of 5 gives 0, not -2. The round does not end here;
    // the next tick finds 0 and makes the decision.
    timeLeft_ = std::max(0, timeLeft_ - seconds);
    playEffect(kSoundMiss);
    showTime(timeLeft_);
}

// May run many times for one lost round, since onTick calls it again whenever no window is open.
// The flags are set before the modal service is looked up, so the play is stopped even when no
// card can be shown. Other windows are closed first, then the card opens with its two ways out:
// the menu, or another try at the same location.
void GameController::loseRound() {
    lost_ = true;
    running_ = false;
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    modals->closeAll();
    const std::string id = ControllerApp::getInstance()->getIdLocation();
    LossCard::open(found_, toFind_, id,
                   std::make_shared<CommandDecoratorAudio>(std::make_shared<CommandGoMenu>(), kSoundNo),
                   std::make_shared<CommandDecoratorAudio>(std::make_shared<CommandTryAgain>(id), kSoundYes));
}

void GameController::onTick(float) {
    // Tested before running_, because a lost round is also a stopped one and would otherwise
    // return early without bringing the card back.
    if (lost_) {
        // A window opened from the card (the energy offer, the bank) has
        // closed: the card comes back.
        auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
        if (modals && !modals->isOpenedAny()) loseRound();
        return;
    }
    if (!running_ || view_.expired()) return;
    // With 1 second left this tick makes it 0 and ends the round below. Time already at 0 after a
    // penalty is not lowered again, but ends the round in the same way.
    if (timeLeft_ > 0) --timeLeft_;
    if (timeLeft_ <= 0) {
        makeDecisionAfterGame();
        // Cleared after the command has returned, so a command that sets running_ during its own
        // call does not keep the clock going. The play has to be resumed later, by continueGame or
        // the watch.
        running_ = false;
        showTime(0);
        return;
    }
    // Compared after the decrement: a clock at 24 sounds on the tick that brings it to 23.
    if (timeLeft_ == kWarningSecond) playEffect(kSoundEndTime);
    showTime(timeLeft_);
}

// The clock receives the finds as well as the seconds, so one call serves both kinds of clock.
// Once the view is gone this does nothing.
void GameController::showTime(int seconds) {
    if (auto view = view_.lock()) rules_.clock->show(seconds, found_, toFind_, view);
}

void GameController::makeDecisionAfterGame() {
    if (afterGame_) {
        afterGame_->onPressEnded();
        return;
    }
    ENGINE_LOG_INFO("game: the time is up on '%s'", ControllerApp::getInstance()->getIdLocation().c_str());
}

// The view, the tools and the clock are checked before tryUseTool, so that the watch is not spent
// when its effect could not be shown or counted. The result tells whether it was used.
bool GameController::tryUseWatchTool() {
    auto view = view_.lock();
    // Without a clock there is nothing to wind: the watch stays in the bag.
    if (!view || !tools_ || !rules_.clock->isCountingDown() || !tools_->canUseTool(TypeTool::TIMER)) return false;
    const bool ok = tools_->tryUseTool(TypeTool::TIMER);
    if (ok) {
        playEffect(kSoundWatch);
        view->playAnimation(contract::frame::kClockAnimation, contract::layout::kGameFrame, false);
        timeLeft_ += constants_ ? constants_->getAddTimeOnUsingTimer() : 0;
        // Added time revives a round that had run out: from 0 with 30 added, timeLeft_ is 30, the
        // clock runs again, and clearing lost_ stops onTick from reopening the loss card. If the
        // sum is still 0 the flags stay as they were.
        if (timeLeft_ > 0) {
            running_ = true;
            lost_ = false;
        }
    }
    return ok;
}

// Unlike the watch, this needs no counting-down clock. The view is asked to zoom out before it
// highlights an object.
bool GameController::tryUsePointer(const engine::Vec2& point) {
    auto view = view_.lock();
    if (!view || !tools_ || !tools_->canUseTool(TypeTool::POINTER)) return false;
    const bool ok = tools_->tryUseTool(TypeTool::POINTER);
    if (ok) {
        view->zoomOut();
        playEffect(kSoundPointer);
        view->highlightAnyActiveObject(point);
    }
    return ok;
}

// The timer stays joined; onTick simply returns early while running_ is false.
void GameController::pauseGame() { running_ = false; }

// Leaves lost_ alone, so a lost round stays lost: onTick looks at that flag first.
void GameController::continueGame() { running_ = true; }

// The clock stops before the question opens. "cancel" and "menu" both continue the game, and "ok"
// leaves it. The commands are bound anew on each call, before tryOpen, because the same window
// also serves other questions.
void GameController::exitGame() {
    pauseGame();
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (!modals) return;
    auto self = shared_from_this();
    modals->setCommandOnBtn(kExitWindow,
                            CallbackBtnData("cancel", ItemForBtn(std::make_shared<CommandContinueGameImpl>(self, kExitWindow), "No")));
    modals->setCommandOnBtn(kExitWindow,
                            CallbackBtnData("menu", ItemForBtn(std::make_shared<CommandContinueGameImpl>(self, kExitWindow), "")));
    modals->setCommandOnBtn(kExitWindow,
                            CallbackBtnData("ok", ItemForBtn(std::make_shared<CommandDecoratorAudio>(
                                                                  std::make_shared<CommandExitDirectMenu>(), kSoundYes),
                                                              "Yes")));
    // Only this question shows the way to the settings; the window's other
    // questions keep the layout's hidden button.
    modals->setCommandOnBtn(kExitWindow, CallbackBtnData(contract::kExitSettings,
                                                         ItemForBtn(std::make_shared<CommandOpenSettingsInGame>(self),
                                                                    "Settings")));
    modals->setIsVisible(kExitWindow, contract::kExitSettings, true);
    modals->tryOpen(kExitWindow, kExitData);
}
