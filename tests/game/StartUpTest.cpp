// Launch, the two scenes' loading screens and content steps, the scene
// offset, and coming back from the background, on the real pack.
#include <gtest/gtest.h>

#include "GameSceneSupport.h"
#include "support/TestSupport.h"
#include "app/SceneLoading.h"
#include "game/GamePause.h"
#include "game/InterfaceLocationPart.h"
#include "engine/input/EventDispatcher.h"
#include "core/ServiceLocator.h"
#include "content/Translator.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "core/IServiceModalWindow.h"
#include "core/IStrategyBtn.h"

using namespace game_test;

namespace {

// Checks the app's life cycle frame by frame: a test launches or starts a game, moves the engine
// clock with advance(), and then looks at the running layer, its content and the recorded audio.
// Three parameterised suites each pair a case struct with a fixture and a list of cases, where the
// case's name becomes part of the test's name. The other tests use PackGameTest directly, and the
// last one follows commands queued in ControllerApp across scene changes. Order matters
// throughout: language, frame size and start location are set before the launch.
struct SceneCase {
    const char* name;
    const char* location;  // empty: the menu
    const char* language;
    float delay;
};
// GoogleTest finds this printer by the argument's namespace, so it must stay in the same namespace
// as SceneCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) { *os << c.name; }


class LoadingScreen : public PackGameTest, public ::testing::WithParamInterface<SceneCase> {};

engine::Node* loadingOf(engine::Node& layer) { return layer.getChildByName(SceneLoading::kNodeName); }

// The scene's content: the menu layout, or the game frame.
bool hasContent(engine::Node& layer) {
    if (auto* m = dynamic_cast<MenuScene*>(&layer)) return m->getMenuLayout() != nullptr;
    if (auto* g = dynamic_cast<HelloWorld*>(&layer)) return g->getFrame() != nullptr;
    return false;
}

// Built and shown are separate states: hasContent() turns true one frame before this does, and the
// test below depends on telling them apart. A layer of neither scene counts as not shown.
bool contentShown(engine::Node& layer) {
    if (auto* m = dynamic_cast<MenuScene*>(&layer)) return m->isMenuShown();
    if (auto* g = dynamic_cast<HelloWorld*>(&layer)) return g->isContentShown();
    return false;
}

}  // namespace

TEST_P(LoadingScreen, ShowsPictureTitleAndHintThenTheContentAfterItsDelayOnTheEngineClock) {
    const SceneCase& c = GetParam();
    // The language has to be set before the launch, because the loading screen already carries its
    // translated texts when launch() returns.
    engine::Device::setLanguage(c.language);
    launch(c.location);
    engine::Node* layer = runningLayer();
    ASSERT_NE(layer, nullptr);
    engine::Node* loading = loadingOf(*layer);
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getLocalZOrder(), SceneLoading::kZOrder);

    const Translator& t = *Translator::getInstance();
    auto* title = dynamic_cast<engine::ui::Text*>(loading->getChildByPath("hint_panel.txt_loading"));
    auto* hint = dynamic_cast<engine::ui::Text*>(loading->getChildByPath("hint_panel.txt"));
    auto* picture = dynamic_cast<engine::Sprite*>(loading->getChildByName("img"));
    ASSERT_TRUE(title && hint && picture);
    // The expected title comes from the translator instead of a literal, so the same check serves
    // the English and the Russian case.
    EXPECT_EQ(title->getString(), t.t("Loading..."));
    EXPECT_FALSE(hint->getString().empty());
    EXPECT_EQ(picture->getTexture(),
              engine::TextureCache::getInstance().getTextureForKey(t.t("texture_name_loading")));

    // Two frames short of the delay the content must not exist yet. This bounds the delay from
    // below, and the loop that follows bounds it from above.
    advance(c.delay - 2 * kFrame);
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(hasContent(*layer));
    int frames = 0;
    // Steps one frame at a time and stops at the first frame with content, since the next checks
    // are about exactly that frame. The limit of four leaves room for rounding in the summed frame
    // times and keeps a scene that never builds from looping forever.
    for (; frames < 4 && !hasContent(*layer); ++frames) advance(kFrame);
    ASSERT_TRUE(hasContent(*layer));
    // The frame that built the content still shows the loading screen over
    // it, the next one the content alone.
    EXPECT_TRUE(loading->isVisible());
    EXPECT_FALSE(contentShown(*layer));
    advance(kFrame);
    EXPECT_FALSE(loading->isVisible());
    EXPECT_TRUE(contentShown(*layer));
}

// The lambda turns each case's name into the test's suffix, so names must be unique and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Scenes, LoadingScreen,
                         ::testing::Values(SceneCase{"menu", "", "en_GB.UTF-8", MenuScene::kContentDelay},
                                           SceneCase{"game", "harbour", "ru_RU.UTF-8", HelloWorld::kContentDelay}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackGameTest, LaunchingSetsTheDesignAndFrameIntervalAndRunsTheMenuAsTheMenuStatus) {
    launch();
    auto* director = engine::Director::getInstance();
    EXPECT_EQ(director->getResolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_DOUBLE_EQ(director->getAnimationInterval(), 1.0 / 60.0);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(ControllerApp::getInstance()->getStatus(), ControllerApp::StatusApp::MENU);
    const auto& roots = engine::FileUtils::getInstance().getSearchPaths();
    ASSERT_FALSE(roots.empty());
    EXPECT_NE(roots.back().find("res"), std::string::npos) << "\"res\" comes after the roots the host set";
}

TEST_F(PackGameTest, AnUnknownStartLocationStopsTheLaunchNamingTheKnownOnes) {
    app_.setStartLocation("atlantis");
    // The launch is called directly here because its refusal is the expected result: it returns
    // false and leaves the reason in getLaunchError().
    EXPECT_FALSE(app_.applicationDidFinishLaunching());
    const std::string& error = app_.getLaunchError();
    EXPECT_NE(error.find("atlantis"), std::string::npos) << error;
    EXPECT_NE(error.find("harbour"), std::string::npos) << error;
    EXPECT_NE(error.find("lighthouse"), std::string::npos) << error;
    // A refused launch must not leave a scene running behind the error.
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), nullptr);
}

struct OffsetCase {
    const char* name;
    float width, height;
    // The expected x of the scene's layer: half the difference between the screen's width and the
    // design's 1480, at a height of 768. A width of 1536 gives (1536 - 1480) / 2 = 28, and 1024
    // gives (1024 - 1480) / 2 = -228, which cuts both sides equally.
    float offset;
};
void PrintTo(const OffsetCase& c, std::ostream* os) { *os << c.name; }


class SceneOffset : public PackGameTest, public ::testing::WithParamInterface<OffsetCase> {};

TEST_P(SceneOffset, CentresTheDesignWidthOfBothScenes) {
    const OffsetCase& c = GetParam();
    engine::Director::getInstance()->setFrameSize({c.width, c.height});
    launch();
    EXPECT_FLOAT_EQ(runningLayer()->getPositionX(), c.offset) << "menu";
    // The game scene is only created, never run, so its layer must have its offset by the time
    // createScene() returns.
    auto scene = HelloWorld::createScene();
    EXPECT_FLOAT_EQ(scene->getChildren().front()->getPositionX(), c.offset) << "game";
}

INSTANTIATE_TEST_SUITE_P(Screens, SceneOffset,
                         ::testing::Values(OffsetCase{"two_to_one", 1536.f, 768.f, 28.f},
                                           OffsetCase{"four_to_three", 1024.f, 768.f, -228.f},
                                           OffsetCase{"design", 1480.f, 768.f, 0.f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ForegroundCase {
    const char* name;
    const char* window;  // opened in the menu first; empty: none
    const char* data;
    // Whether the running layer is a different node after the return to the foreground.
    bool rebuilt;
};
void PrintTo(const ForegroundCase& c, std::ostream* os) { *os << c.name; }


class MenuForeground : public PackGameTest, public ::testing::WithParamInterface<ForegroundCase> {};

TEST_P(MenuForeground, RebuildsTheMenuUnlessTheBankIsOpen) {
    const ForegroundCase& c = GetParam();
    launch();
    advance(MenuScene::kContentDelay + kFrame);
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    if (*c.window) {
        modals->initLayer(runningLayer());
        ASSERT_TRUE(modals->tryOpen(c.window, c.data));
        ASSERT_TRUE(modals->isOpened(c.window));
    }
    engine::Node* before = runningLayer();
    app_.applicationDidEnterBackground();
    app_.applicationWillEnterForeground();
    // A scene change is carried out by a frame, so one has to run before runningLayer() can show a
    // new menu.
    advance(kFrame);
    EXPECT_EQ(runningLayer() != before, c.rebuilt);
    ASSERT_NE(menu(), nullptr);
    if (!c.rebuilt) { EXPECT_TRUE(modals->isOpened(c.window)) << "the bank stays open"; }
}

// The store case also has a window open and still expects a new menu, which shows that the
// exception belongs to the bank and not to open windows in general.
INSTANTIATE_TEST_SUITE_P(Windows, MenuForeground,
                         ::testing::Values(ForegroundCase{"no_window", "", "", true},
                                           ForegroundCase{"bank", "BANK", "MODAL_DATA_BANK", false},
                                           ForegroundCase{"store", "STORE_MODAL", "MODAL_STORE_DATA", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PackGameTest, ForegroundDuringAGameRebuildsNothingAndTheGameWaitsBehindThePauseCard) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    engine::Node* before = runningLayer();
    GameController* playing = controller();
    const int time = playing->getTimeLeft();
    app_.applicationDidEnterBackground();
    EXPECT_FALSE(engine::Director::getInstance()->isAnimating());
    EXPECT_EQ(audio_->countOf(engine::AudioCall::Op::PauseMusic), 1u);
    advance(2.f);
    EXPECT_EQ(playing->getTimeLeft(), time) << "no frames run in the background";
    app_.applicationWillEnterForeground();
    // Asked before the next frame, as that frame would carry out a pending change and clear the
    // sign of it.
    EXPECT_FALSE(engine::Director::getInstance()->isSceneChangePending());
    advance(1.f);
    EXPECT_EQ(runningLayer(), before);
    EXPECT_EQ(controller(), playing);
    // Going to the background paused the game: back, the picture stays
    // covered and the clock stands until the player taps the card.
    ASSERT_TRUE(game()->getPause()->isPaused());
    EXPECT_EQ(playing->getTimeLeft(), time);
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    // Began and Ended with the same touch id at the same point make one tap. The point is the
    // middle of the 1480 by 768 design: 740 = 1480 / 2 and 384 = 768 / 2.
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Began, 1, {740.f, 384.f});
    events.dispatchTouchAtDesignPoint(engine::TouchPhase::Ended, 1, {740.f, 384.f});
    EXPECT_FALSE(game()->getPause()->isPaused());
    advance(1.f);
    // Exactly one second is gone: neither the two in the background nor the one behind the card
    // was counted, only the one after the tap.
    EXPECT_EQ(playing->getTimeLeft(), time - 1);
}

TEST_F(PackGameTest, TheGameSceneHoldsTheLocationInThePanZoomLayerInsideTheFrameUnderTheInterface) {
    // The capture must exist before the game starts, because the steps checked at the end are
    // logged while the scene is being built.
    test_support::LogCapture log;
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    HelloWorld& scene = *game();
    engine::Node& frame = *scene.getFrame();
    EXPECT_EQ(frame.getParent(), &scene);
    EXPECT_EQ(frame.getPosition(), (engine::Vec2{0.f, 80.f}));
    auto& interface = *scene.getInterface()->getRoot();
    EXPECT_EQ(interface.getParent(), &scene);
    EXPECT_GT(interface.getLocalZOrder(), frame.getLocalZOrder());

    PanZoomLayer& layer = *scene.getPanZoomLayer();
    EXPECT_EQ(layer.getParent(), &frame);
    EXPECT_EQ(scene.getLocation()->getParent(), &layer);
    EXPECT_EQ(layer.getContentSize(), frame.getContentSize());
    const engine::Size size = frame.getContentSize();
    EXPECT_EQ(layer.getPanBounds(), engine::Rect(-size.width, -size.height, size.width, size.height));
    EXPECT_EQ(layer.getOpacity(), 0) << "the layer only carries the picture";

    // The location's music plays, and the scene's steps ran in their order.
    const auto music = audio_->callsOf(engine::AudioCall::Op::PlayMusic);
    ASSERT_FALSE(music.empty());
    EXPECT_EQ(music.back().path, "music/locations/harbour.mp3");
    const char* steps[] = {"init called", "init data", "before interface init", "before m_view enter"};
    size_t from = 0;
    for (const char* step : steps) {
        const auto& lines = log.lines();
        size_t i = from;
        while (i < lines.size() && lines[i].find(step) == std::string::npos) ++i;
        ASSERT_LT(i, lines.size()) << "\"" << step << "\" missing or out of order";
        from = i + 1;
    }
}

namespace {

// A command that writes its name down when it runs, so the journal shows both how often and in
// which order commands ran. The using declaration keeps the base's other onPressEnded overloads
// visible, which the override would otherwise hide.
class Journaled final : public BaseStrategyBtn {
public:
    Journaled(std::vector<std::string>* journal, std::string name) : journal_(journal), name_(std::move(name)) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override { journal_->push_back(name_); }

private:
    // Borrowed from the test, not owned: it has to be alive whenever a command runs.
    std::vector<std::string>* journal_;
    std::string name_;
};

}  // namespace

TEST_F(PackGameTest, CommandsDeferredInAGameRunOnceInOrderWhenTheMenuIsBuiltAndMenuCommandsWaitForAGame) {
    std::vector<std::string> journal;
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    auto* app = ControllerApp::getInstance();
    app->addDeferedCommand(std::make_shared<Journaled>(&journal, "first"));
    app->addDeferedCommand(std::make_shared<Journaled>(&journal, "second"));
    advance(2.f);
    EXPECT_TRUE(journal.empty()) << "the game scene runs no deferred command";

    app->changeScene(MenuScene::createScene());
    advance(MenuScene::kContentDelay - 2 * kFrame);
    EXPECT_TRUE(journal.empty()) << "they wait for the menu's content";
    // Two frames short plus three more lands one frame past the delay, enough for the menu to
    // build its content and run the queue.
    advance(3 * kFrame);
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));

    // The app is in the menu now, so this command is filed for the game, unlike the first two,
    // which were added during a game.
    app->addDeferedCommand(std::make_shared<Journaled>(&journal, "for the game"));
    app->changeScene(MenuScene::createScene());
    advance(MenuScene::kContentDelay + 2 * kFrame);
    EXPECT_EQ(journal.size(), 2u) << "each ran once; the menu's own command waits for a game";
    // The command is still queued under GAME after a second menu build, so it was held back and
    // not dropped.
    EXPECT_EQ(app->getCountDeferred(ControllerApp::StatusApp::GAME), 1u);
}
