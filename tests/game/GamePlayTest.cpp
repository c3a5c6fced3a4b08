// One play of a location on the real pack: which objects are to be found,
// where they stand, how the panel lists them, finds, the end of the game by
// the last find or by the clock, and the exit confirmation.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "GameSceneSupport.h"
#include "core/IUtilsService.h"
#include "core/ServiceLocator.h"
#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/scene/DrawNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Transition.h"
#include "engine/ui/Text.h"
#include "game/CGridSystem.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/GameFeedback.h"
#include "game/InterfaceLocationPart.h"
#include "game/WonScene.h"
#include "core/IServiceModalWindow.h"
#include "core/Constants.h"
#include "engine/storage/SettingsStore.h"

using namespace game_test;

namespace {

// Decides the play: the objects whose index is listed are to be found, and
// every object stands at the placement `placement`.
class ScriptedUtils final : public IUtilsService {
public:
    // The indexes are zero-based positions in the location's object list, the same ones object(i)
    // takes. The set is only ever looked up, so an index beyond the last object has no effect.
    ScriptedUtils(std::set<int> active, int placement) : active_(std::move(active)), placement_(placement) {}
    std::string generateRandomString(int count) const override { return std::string(static_cast<size_t>(count), 'a'); }
    // Only a draw between 0 and 1 gets the scripted placement. Any other range answers with its
    // lower bound, so the remaining draws made through this service are fixed as well.
    int getRandomInt(int a, int b) const override { return a == 0 && b == 1 ? placement_ : a; }
    // The second argument is ignored, so the set given to the constructor must itself hold as many
    // objects as the play is to find. Every index below `total` gets an entry: a decoy is present
    // with false, not absent.
    std::map<int, bool> getActiveAndFakeIndexes(int total, int) const override {
        std::map<int, bool> out;
        for (int i = 0; i < total; ++i) out[i] = active_.count(i) > 0;
        return out;
    }

private:
    std::set<int> active_;
    int placement_;
};

void useUtils(std::set<int> active, int placement = 0) {
    // Call this after launch(), which sets the services up, and before the game scene builds its
    // content, because that is when the objects and placements are chosen.
    ServiceLocator::Instance()->registerService(
        std::static_pointer_cast<IUtilsService>(std::make_shared<ScriptedUtils>(std::move(active), placement)));
}

// The id has to exist in the pack, since the pointer is dereferenced at once. The tests call this
// only after a launch.
const LocationDto& harbour() { return *DataGame::Instance()->getLocationDataById("harbour"); }

// Depth first, with the root itself tested before its children. When several nodes share a name,
// the first one in child order wins; nullptr means that none has it.
engine::Node* findNamed(engine::Node& root, const std::string& name) {
    if (root.getName() == name) return &root;
    for (const auto& child : root.getChildren())
        if (auto* found = findNamed(*child, name)) return found;
    return nullptr;
}

// Releases a tap on a button wherever it is in the running scene.
void pressButton(const std::string& name) {
    // The search starts at the running scene, so the buttons of an opened window are found as well
    // as those of the game. A missing name and a node that is no button both end as null here. The
    // assertion below then leaves only this helper, and the calling test goes on.
    auto* button = dynamic_cast<engine::ui::Button*>(
        findNamed(*engine::Director::getInstance()->getRunningScene(), name));
    ASSERT_NE(button, nullptr) << name;
    PackGameTest::tap(PackGameTest::worldOf(*button));
}

std::string clockText() {
    auto* text = dynamic_cast<engine::ui::Text*>(PackGameTest::game()->getFrame()->getChildByPath("clock.text"));
    // The placeholder makes a missing or renamed clock show up as a readable mismatch in the
    // comparison, where a null pointer would crash the test.
    return text ? text->getString() : "<no clock>";
}

size_t effectsPlayed(const engine::RecordingAudioEngine& audio, const std::string& path) {
    size_t n = 0;
    // Adds the comparison as 0 or 1. The recording engine is created anew in SetUp, so the count
    // covers everything since the start of the test.
    for (const auto& call : audio.callsOf(engine::AudioCall::Op::PlayEffect)) n += call.path == path;
    return n;
}

class SeededPlay : public PackGameTest, public ::testing::WithParamInterface<uint32_t> {
protected:
    // SetUp calls this before any launch, so the parameter is already in place when the game makes
    // its first random draw.
    uint32_t seed() const override { return GetParam(); }
};

}  // namespace

TEST_P(SeededPlay, TheCountToFindIsActiveTheRestAreDecoysAndEveryObjectStandsAtOneOfItsFirstTwoPlacements) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    const auto& objects = harbour().getObjects();
    // One view for each object in the same order is what lets a single index serve both lists
    // below.
    ASSERT_EQ(view()->getObjectViews().size(), objects.size());
    EXPECT_EQ(controller()->getCountToFind(), 8);  // a location without stars
    EXPECT_EQ(objectsToFind().size(), 8u);

    for (size_t i = 0; i < objects.size(); ++i) {
        SpriteView* v = object(i);
        ASSERT_NE(v->getButton(), nullptr) << objects[i].getName();
        EXPECT_TRUE(v->getButton()->isVisible()) << "decoys stay in the picture too";
        const engine::Vec2 at = v->getButton()->getPosition();
        // Either placement is accepted because the seed decides which is drawn. A particular
        // placement is pinned down in the test with the scripted service.
        const auto& first = objects[i].getDtoSpriteByPos(0);
        const auto& second = objects[i].getDtoSpriteByPos(1);
        const bool atFirst = at == engine::Vec2{first.getX(), first.getY()};
        const bool atSecond = at == engine::Vec2{second.getX(), second.getY()};
        EXPECT_TRUE(atFirst || atSecond) << objects[i].getName() << " at " << at.x << "," << at.y;
        if (!v->isObjectToFind()) {
            // A decoy still owns an interface entry, so the pointer can be followed; the entry is
            // merely kept invisible.
            EXPECT_FALSE(v->getInterfaceEqual()->getContent()->isVisible()) << "a decoy is never listed";
            EXPECT_FALSE(v->isActive());
        }
    }
    // The first five objects to find, in object order, hold the five cells.
    const auto toFind = objectsToFind();
    for (size_t k = 0; k < toFind.size(); ++k) {
        const auto& entry = *toFind[k]->getInterfaceEqual();
        // A cell number of -1 marks an object that is still waiting. For example, k = 4 holds cell
        // 4 and is active, while k = 5 has -1 and is not active yet.
        EXPECT_EQ(entry.getNumInGrid(), k < 5 ? static_cast<int>(k) : -1) << k;
        EXPECT_EQ(toFind[k]->isActive(), k < 5) << k;
    }
}

// Each seed becomes a test of its own, so a failure names the seed that reproduces the layout.
INSTANTIATE_TEST_SUITE_P(Seeds, SeededPlay, ::testing::Values(1u, 2u, 3u, 42u, 2026u));

TEST_F(PackGameTest, TheChoiceOfObjectsAndPlacementsComesFromTheUtilsService) {
    launch();  // the menu: the services exist from here on
    // Eight odd indexes, together with placement 1 below, cannot be mistaken for a choice that
    // simply takes the first eight objects at their first placement.
    const std::set<int> listed = {1, 3, 5, 7, 9, 11, 13, 15};
    useUtils(listed, 1);
    ControllerApp::getInstance()->goGame("harbour");
    ControllerApp::getInstance()->changeScene(HelloWorld::createScene());
    // The scene builds its content some time after it opens, so this delay has to pass before
    // view() can be used.
    advance(HelloWorld::kContentDelay + 2 * kFrame);
    ASSERT_NE(view(), nullptr);
    const auto& objects = harbour().getObjects();
    for (size_t i = 0; i < objects.size(); ++i) {
        // On a set, count() gives 0 or 1, so the comparison demands an exact match in both
        // directions: listed objects are to be found and all others are decoys.
        EXPECT_EQ(object(i)->isObjectToFind(), listed.count(static_cast<int>(i)) == 1) << i;
        const auto& second = objects[i].getDtoSpriteByPos(1);
        EXPECT_EQ(object(i)->getButton()->getPosition(), (engine::Vec2{second.getX(), second.getY()})) << i;
    }
}

class ScriptedPlay : public PackGameTest {
protected:
    // The first eight objects of the harbour are the ones to find.
    void start(TYPE_SPRITE_REPRESENTATION mode = TYPE_SPRITE_REPRESENTATION::SPRITE) {
        // Goes by way of the menu and not through startGame(), which launches straight into the
        // location and leaves no moment to register the scripted service before the objects are
        // chosen.
        launch();
        useUtils({0, 1, 2, 3, 4, 5, 6, 7});
        // The representation has to be set before the scene is built, since it decides the size of
        // the grid: five cells for sprites, six for text. With objects 0 to 7 to find, three wait
        // in the first case and two in the second.
        ControllerApp::getInstance()->setSpriteRepresentation(mode);
        ControllerApp::getInstance()->goGame("harbour");
        ControllerApp::getInstance()->changeScene(HelloWorld::createScene());
        advance(HelloWorld::kContentDelay + 2 * kFrame);
        ASSERT_NE(view(), nullptr);
        // A fatal assertion leaves only start(), which is why the tests wrap the call in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_EQ(objectsToFind().size(), 8u);
    }
    // Returns the node held by the cell. Comparing it with entryOf() compares pointers, so a match
    // means the very same node and not just an equal looking one.
    static std::shared_ptr<engine::Node> cellContent(size_t cell) { return view()->getGrid()->getContentByIndex(cell); }
    static std::shared_ptr<engine::Node> entryOf(size_t objectIndex) {
        return object(objectIndex)->getInterfaceEqual()->getContent();
    }
};

TEST_F(ScriptedPlay, EightObjectsFillFiveCellsInOrderAndEachFreedCellGoesToTheNextUntilNoneWaits) {
    ASSERT_NO_FATAL_FAILURE(start());
    auto& grid = *view()->getGrid();
    ASSERT_EQ(grid.getGridSize(), 5u);
    for (size_t cell = 0; cell < 5; ++cell) EXPECT_EQ(cellContent(cell), entryOf(cell)) << cell;
    // Eight objects to find less five cells leaves objects 5, 6 and 7 in the queue, and they are
    // served in that order.
    EXPECT_EQ(grid.getCountInQueue(), 3u);

    // Object 3 found: its cell goes to object 6, and so on for 7 and 8.
    tapObject(*object(2));
    // Indexes count from zero here, so the cell freed by object(2) goes to object(5), the head of
    // the queue. After the finds of 2, 0 and 4 the cells hold the entries 6, 1, 5, 3 and 7, and
    // the queue is empty.
    EXPECT_EQ(cellContent(2), entryOf(5));
    EXPECT_EQ(object(5)->getInterfaceEqual()->getNumInGrid(), 2);
    EXPECT_TRUE(entryOf(5)->isVisible());
    tapObject(*object(0));
    EXPECT_EQ(cellContent(0), entryOf(6));
    tapObject(*object(4));
    EXPECT_EQ(cellContent(4), entryOf(7));
    EXPECT_EQ(grid.getCountInQueue(), 0u);
    // Nothing waits any more: the next freed cell keeps its fading entry.
    tapObject(*object(1));
    // A cell can thus still hold the entry of an object that has been found. Whether an object can
    // be found is told by isActive(), not by the content of the grid.
    EXPECT_EQ(cellContent(1), entryOf(1));
    EXPECT_FALSE(object(1)->isActive());
    EXPECT_EQ(controller()->getCountFound(), 4);
}

TEST_F(ScriptedPlay, AnObjectWaitingForACellCannotBeFoundAndItsTapCostsNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    // Index 5 is the first in the queue, so a single find is enough to list it further down.
    SpriteView* sixth = object(5);
    ASSERT_TRUE(sixth->isObjectToFind());
    ASSERT_FALSE(sixth->isActive());
    const int time = controller()->getTimeLeft();
    tapObject(*sixth);
    EXPECT_EQ(controller()->getCountFound(), 0);
    EXPECT_TRUE(sixth->getButton()->isVisible());
    // A tap does not step the engine, so no time passes by itself and any difference here would be
    // a cost of the tap.
    EXPECT_EQ(controller()->getTimeLeft(), time);
    EXPECT_EQ(effectsPlayed(*audio_, "music/effects/object_found.mp3"), 0u);
    // Once listed it can.
    tapObject(*object(0));
    ASSERT_TRUE(sixth->isActive());
    tapObject(*sixth);
    EXPECT_EQ(controller()->getCountFound(), 2);
    EXPECT_FALSE(sixth->getButton()->isVisible());
}

TEST_F(ScriptedPlay, ADecoyOrAFoundObjectTappedAgainChangesNothing) {
    ASSERT_NO_FATAL_FAILURE(start());
    tapObject(*object(0));
    ASSERT_EQ(controller()->getCountFound(), 1);
    // The found object's button is hidden; the decoy's stays.
    tap(worldOf(*object(0)->getButton()));
    // Index 12 lies outside the scripted 0 to 7 and is therefore a decoy. tapObject() works for it
    // because its button is still visible; the found object needs the plain tap above, as
    // tapObject() insists on a visible button on top.
    tapObject(*object(12));
    EXPECT_EQ(controller()->getCountFound(), 1);
    EXPECT_TRUE(object(12)->getButton()->isVisible());
}

TEST_F(ScriptedPlay, TheLastFindEndsTheGameOnThatTapWithTimeLeft) {
    ASSERT_NO_FATAL_FAILURE(start());
    const int order[] = {0, 1, 2, 3, 4, 5, 6};
    // Ascending order keeps every tap valid: the finds of 0, 1 and 2 free the cells for 5, 6 and
    // 7, so those are listed by the time their turn comes.
    for (int i : order) tapObject(*object(static_cast<size_t>(i)));
    ASSERT_EQ(controller()->getCountFound(), 7);
    auto* director = engine::Director::getInstance();
    EXPECT_FALSE(director->isSceneChangePending());
    tapObject(*object(7));
    // Checked without a step in between, so the change must have been requested by the tap itself
    // and not by a later tick.
    EXPECT_TRUE(director->isSceneChangePending()) << "the result scene follows at once";
    EXPECT_GT(controller()->getTimeLeft(), 0);
    EXPECT_EQ(effectsPlayed(*audio_, "music/effects/object_found.mp3"), 8u);
    // A pending scene change is carried out by a step. After it the running scene is the fade,
    // which holds the result scene as its incoming one.
    step(kFrame);
    auto* fade = dynamic_cast<engine::TransitionFade*>(director->getRunningScene());
    ASSERT_NE(fade, nullptr);
    EXPECT_FLOAT_EQ(fade->getDuration(), GameController::kWonFadeSeconds);
    ASSERT_FALSE(fade->getInScene()->getChildren().empty());
    EXPECT_NE(dynamic_cast<WonScene*>(fade->getInScene()->getChildren().front().get()), nullptr);
}

TEST_F(PackGameTest, TheClockCountsDownFromTheGameTimeAndTheTimeOutStopsThePlay) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    EXPECT_EQ(controller()->getTimeLeft(), 120);
    // One second takes 120 down to 119, which the clock shows as 1 minute and 59 seconds.
    advance(1.f);
    EXPECT_EQ(controller()->getTimeLeft(), 119);
    EXPECT_EQ(clockText(), "01 : 59");
    // Together with the second above this makes exactly 120 seconds, so the last tick is the one
    // that reaches zero.
    advance(119.f);
    EXPECT_EQ(controller()->getTimeLeft(), 0);
    EXPECT_FALSE(controller()->isRunning());
    EXPECT_EQ(clockText(), "00 : 00");
    EXPECT_EQ(effectsPlayed(*audio_, "music/effects/sound_on_end_time.mp3"), 1u);
    advance(5.f);
    EXPECT_EQ(controller()->getTimeLeft(), 0);
    // game() is the running layer cast to the game's type and turns null for any other layer, so
    // equality means the game scene is still the one on screen.
    EXPECT_EQ(game(), runningLayer()) << "a time-out leaves the player in the game scene";
    EXPECT_FALSE(engine::Director::getInstance()->isSceneChangePending());
}

TEST_F(PackGameTest, TheExitButtonAndEscapeAskFirstAndNoResumesTheCountdown) {
    struct Case {
        const char* how;
        std::function<void()> ask;
        // The name of a button in the window that resumes the play. The two cases take different
        // buttons, so both ways back to the game are covered.
        const char* answer;
    };
    const Case cases[] = {
        {"exit button", [] { pressButton("exit"); }, "cancel"},
        {"escape", [] { engine::Director::getInstance()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, true);
                        engine::Director::getInstance()->getEventDispatcher().dispatchKey(engine::KeyCode::Back, false); },
         "menu"},
    };
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    // Both cases run in the same game, so the second also shows that the window opens again after
    // being closed. Each pass uses two seconds of play: the first leaves the clock at 118, the
    // second at 116.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        c.ask();
        ASSERT_TRUE(modals->isOpened(GameController::kExitWindow));
        // Over the whole scene, where its layout puts it, and above the interface.
        auto* answer = findNamed(*engine::Director::getInstance()->getRunningScene(), c.answer);
        ASSERT_NE(answer, nullptr);
        // Local z orders compare only between siblings, so the climb goes up from the button to
        // the ancestor directly under the game layer. It relies on the window hanging somewhere
        // below that layer; otherwise the loop would run past the root.
        engine::Node* windowRoot = answer;
        while (windowRoot->getParent() != game()) windowRoot = windowRoot->getParent();
        EXPECT_GT(windowRoot->getLocalZOrder(), game()->getInterface()->getRoot()->getLocalZOrder());
        // Equal world and local positions mean that no ancestor shifts or scales the button, so
        // the layout's coordinates hold for the whole screen.
        EXPECT_EQ(worldOf(*answer), answer->getPosition());
        const int time = controller()->getTimeLeft();
        advance(3.f);
        EXPECT_EQ(controller()->getTimeLeft(), time) << "paused while asking";
        pressButton(c.answer);
        EXPECT_FALSE(modals->isOpened(GameController::kExitWindow));
        advance(2.f);
        EXPECT_EQ(controller()->getTimeLeft(), time - 2);
        EXPECT_FALSE(engine::Director::getInstance()->isSceneChangePending());
    }
}

TEST_F(PackGameTest, YesInTheExitConfirmationLeavesForTheMenuWithNothingRecorded) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    pressButton("exit");
    ASSERT_TRUE(ServiceLocator::Instance()->getServiceModalsWindow()->isOpened(GameController::kExitWindow));
    advance(0.5f);
    pressButton("ok");
    // The scene change waits for the next step, so menu() would still be null without this frame.
    advance(kFrame);
    EXPECT_NE(menu(), nullptr);
    EXPECT_EQ(ControllerApp::getInstance()->getStatus(), ControllerApp::StatusApp::MENU);
}

TEST_F(ScriptedPlay, InTextModeSixCaptionsFillTwoRowsOfThreeLowerRowFirst) {
    ASSERT_NO_FATAL_FAILURE(start(TYPE_SPRITE_REPRESENTATION::TEXT));
    auto& grid = *view()->getGrid();
    ASSERT_EQ(grid.getGridSize(), 6u);
    // The columns share the panel's width exactly, from its left edge.
    const float xs[] = {246.f, 739.f, 1232.f};
    // Cell 4, for example, falls in column 4 % 3 = 1 of the second row and so stands at x 739 and
    // y 60. The y axis points up, which makes y 20 the lower row.
    for (size_t cell = 0; cell < 6; ++cell) {
        SCOPED_TRACE(cell);
        ASSERT_EQ(cellContent(cell), entryOf(cell));
        EXPECT_FLOAT_EQ(grid.getCell(cell).getX(), xs[cell % 3]);
        EXPECT_FLOAT_EQ(grid.getCell(cell).getY(), cell < 3 ? 20.f : 60.f);
        auto* label = dynamic_cast<engine::Label*>(entryOf(cell).get());
        ASSERT_NE(label, nullptr);
        // The caption is the translation of the object's text key. Cell and object share an index
        // because the first six objects fill the cells in order.
        EXPECT_EQ(label->getString(), Translator::getInstance()->t(harbour().getObjects()[cell].getText()));
    }
    EXPECT_EQ(grid.getCountInQueue(), 2u);
}

namespace {

// Looks only at direct children. The tests use this to tell which parent the mark hangs from, not
// merely whether one exists.
engine::Node* penaltyMark(engine::Node& parent) { return parent.getChildByName(GameFeedback::kPenaltyMark); }

// The white figure of a mark (drawn last, over its dark edge).
engine::Label* figureOf(engine::Node& mark) {
    return mark.getChildren().empty() ? nullptr : dynamic_cast<engine::Label*>(mark.getChildren().back().get());
}

}  // namespace

TEST_F(PackGameTest, ACostlyMissShowsALargeMarkLegibleForASecondAndShakesTheClockBackToItsPlace) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    engine::Node& root = *game()->getFrame();
    engine::Node* clock = root.getChildByName("clock");
    ASSERT_NE(clock, nullptr);
    const engine::Vec2 clockAt = clock->getPosition();
    const engine::Vec2 touch{600.f, 500.f};
    // Explained before: no line under the clock to keep clear of.
    ASSERT_TRUE(engine::Settings::get().setBoolForKey(Constants::getKeyPenaltyExplained(), true));
    // Calling the view directly shows the mark without the run of misses that a costly one needs
    // in play.
    view()->showPenalty(touch, 30);
    ASSERT_EQ(penaltyMark(root), nullptr) << "drawn over the controls, not in the frame under them";
    engine::Node* mark = penaltyMark(*game());
    ASSERT_NE(mark, nullptr);
    engine::Label* figure = figureOf(*mark);
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->getString(), "-30");
    EXPECT_EQ(figure->getTextColor(), engine::Color4B::WHITE);
    EXPECT_GE(figure->getSystemFontSize(), 72.f) << "large";
    ASSERT_GE(mark->getChildren().size(), 2u);
    const engine::Color4B edge = dynamic_cast<engine::Label*>(mark->getChildren().front().get())->getTextColor();
    // The components are widened to int before the sum, so it cannot wrap. The limit of 150 is out
    // of a possible 765.
    EXPECT_LT(edge.r + edge.g + edge.b, 150) << "on a dark edge, legible over any picture";
    EXPECT_EQ(worldOf(*mark), touch) << "the mark starts where the finger was";
    advance(0.2f);
    EXPECT_NE(clock->getPosition(), clockAt) << "the clock shakes";
    advance(0.8f);
    // One second has passed in all, 0.2 and 0.8, and the mark has risen by 100 points from the
    // touch.
    EXPECT_NEAR(worldOf(*mark).y, touch.y + 100.f, 0.5f);
    EXPECT_GE(mark->getOpacity(), 250) << "fully legible for a second";
    advance(kFrame);
    EXPECT_EQ(clock->getPosition(), clockAt) << "and stands where it stood";
    // Adds up to a little over two seconds since the miss, by when the mark has removed itself.
    advance(1.f + 2 * kFrame);
    EXPECT_EQ(penaltyMark(*game()), nullptr);
}

// A pair of games on one settings store, as a restart of the game would
// find it: the costly miss is explained in the first and never again.
TEST_F(PackGameTest, TheFirstCostlyMissIsExplainedOnceInAPlayersLife) {
    // The counter hides the fixture's game() function, which is why the body has to write
    // this->game().
    for (int game = 0; game < 2; ++game) {
        SCOPED_TRACE(game == 0 ? "first game" : "after a restart");
        if (game == 0) {
            ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
        } else {
            // Only a new game scene is made here. The application and its settings store live on,
            // and with them the flag that the line has been explained.
            auto* app = ControllerApp::getInstance();
            app->changeScene(app->makeGameScene());
            advance(HelloWorld::kContentDelay + 3 * kFrame);
            ASSERT_NE(view(), nullptr);
        }
        // Fetched anew in each round, because the second game scene has a frame of its own.
        engine::Node& root = *this->game()->getFrame();
        view()->showPenalty({600.f, 500.f}, 30);
        engine::Node* line = root.getChildByName(GameFeedback::kPenaltyLine);
        if (game == 0) {
            ASSERT_NE(line, nullptr);
            auto* text = dynamic_cast<engine::Label*>(line->getChildren().front().get());
            ASSERT_NE(text, nullptr);
            EXPECT_EQ(text->getString(), Translator::getInstance()->t("penalty_explained"));
            EXPECT_EQ(text->getString(), "Rapid random taps cost 30 seconds");
            // Under the clock and the way to play that hangs below it.
            engine::Node* plate = root.getChildByPath("clock.play_mode");
            ASSERT_NE(plate, nullptr);
            EXPECT_LT(line->getWorldBoundingBox().getMaxY(), plate->getWorldBoundingBox().getMinY());
            // The mark keeps clear of the line all the way up.
            engine::Node* mark = this->game()->getChildByName(GameFeedback::kPenaltyMark);
            ASSERT_NE(mark, nullptr);
            // 70 frames are about 1.17 seconds and cover the rise of the mark. Both boxes are read
            // again in each frame, and the mark may be below the line or beside it. The loop has
            // to end while the mark still exists, since it holds a plain pointer to it.
            for (int i = 0; i < 70; ++i) {
                advance(kFrame);
                const engine::Rect a = mark->getWorldBoundingBox(), b = line->getWorldBoundingBox();
                ASSERT_TRUE(a.getMaxY() < b.getMinY() || a.getMaxX() < b.getMinX() || b.getMaxX() < a.getMinX())
                    << "the mark covers the line at frame " << i;
            }
            advance(GameFeedback::kPenaltyLineSeconds + 2 * kFrame);
            EXPECT_EQ(root.getChildByName(GameFeedback::kPenaltyLine), nullptr) << "the line goes by itself";
            // A second costly miss in the same game, after the first line has gone, so an absent
            // line can only mean that none was made.
            view()->showPenalty({600.f, 500.f}, 30);
            EXPECT_EQ(root.getChildByName(GameFeedback::kPenaltyLine), nullptr) << "once";
        } else {
            EXPECT_EQ(line, nullptr);
        }
    }
}

namespace {

// The strokes of an edged shape: the light ones, drawn over the dark.
engine::DrawNode* lightStrokes(engine::Node& shape) {
    // An edged shape is expected to have exactly two children, the dark strokes first and the
    // light ones over them. Anything else gives null, which the caller asserts on.
    return shape.getChildren().size() == 2 ? dynamic_cast<engine::DrawNode*>(shape.getChildren().back().get()) : nullptr;
}

}  // namespace

TEST_F(ScriptedPlay, ThePointersLineJoinsTheTouchToTheObjectWhereverThePictureStandsAndGoesAfterASecond) {
    ASSERT_NO_FATAL_FAILURE(start());
    view()->zoomIn();
    // Zoom and shift make picture coordinates differ from screen coordinates. A line computed in
    // the wrong space would miss the object here, though it might pass on an untouched picture.
    panZoom()->setPosition(panZoom()->getPosition() + engine::Vec2{-300.f, -100.f});
    const engine::Vec2 touch{300.f, 600.f};
    view()->highlightAnyActiveObject(touch);
    engine::Node* shape = game()->getFrame()->getChildByName(GameFeedback::kCompassLine);
    ASSERT_NE(shape, nullptr);
    engine::DrawNode* line = lightStrokes(*shape);
    ASSERT_NE(line, nullptr);
    ASSERT_EQ(line->getLines().size(), 3u) << "the line and its arrowhead";
    EXPECT_GE(line->getLineWidth(), 5.f) << "thick";
    const auto& drawn = line->getLines().front();
    // The points are stored in the line's own space, so both ends are converted to world space
    // before they are compared with the touch and the button.
    EXPECT_EQ(line->convertToWorldSpace(drawn.from), touch);
    const engine::Vec2 target = worldOf(*object(0)->getButton());
    EXPECT_NEAR(line->convertToWorldSpace(drawn.to).x, target.x, 0.01f);
    EXPECT_NEAR(line->convertToWorldSpace(drawn.to).y, target.y, 0.01f);
    EXPECT_NE(object(0)->getHighlight(), nullptr) << "the first listed object is outlined";
    // The ring sits on the object in the picture and pulses (its size moves).
    engine::Node* ring = game()->getLocation()->getChildByName(GameFeedback::kCompassRing);
    ASSERT_NE(ring, nullptr);
    // The ring and the button are both children of the location, so equal local positions keep
    // them together however the picture is panned or zoomed.
    EXPECT_EQ(ring->getPosition(), object(0)->getButton()->getPosition());
    advance(GameFeedback::kRingPulseSeconds);
    EXPECT_NEAR(ring->getScale(), 1.25f, 0.01f);
    // Brings the total to one second and two frames, just past the life of the line.
    advance(1.f - GameFeedback::kRingPulseSeconds + 2 * kFrame);
    EXPECT_EQ(game()->getFrame()->getChildByName(GameFeedback::kCompassLine), nullptr) << "the line is gone";
    EXPECT_NE(game()->getLocation()->getChildByName(GameFeedback::kCompassRing), nullptr) << "the ring stays";
    // The total is now kRingSeconds and two frames, just past the life of the ring.
    advance(GameFeedback::kRingSeconds - 1.f);
    EXPECT_EQ(game()->getLocation()->getChildByName(GameFeedback::kCompassRing), nullptr) << "for about 3 s";
    EXPECT_NE(object(0)->getHighlight(), nullptr) << "the outline stays until the object is found";
    tapObject(*object(0));
    EXPECT_EQ(object(0)->getHighlight(), nullptr);
}

namespace {
void pressEscape() {
    auto& events = engine::Director::getInstance()->getEventDispatcher();
    events.dispatchKey(engine::KeyCode::Back, true);
    events.dispatchKey(engine::KeyCode::Back, false);
}
}  // namespace

TEST_F(PackGameTest, ASecondEscapeAnswersNoAndEscapeLeavesOtherWindowsAlone) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    auto modals = ServiceLocator::Instance()->getServiceModalsWindow();
    pressEscape();
    ASSERT_TRUE(modals->isOpened(GameController::kExitWindow));
    pressEscape();
    EXPECT_FALSE(modals->isOpened(GameController::kExitWindow));
    EXPECT_TRUE(controller()->isRunning());

    ASSERT_TRUE(modals->tryOpen(GameController::kLocationStoreWindow, "MODAL_DATA_STORE_LOCATION"));
    // Recorded after the window has opened, so the test does not depend on whether that window
    // pauses the game. It only demands that Escape leaves the state as it was.
    const bool running = controller()->isRunning();
    pressEscape();
    EXPECT_TRUE(modals->isOpened(GameController::kLocationStoreWindow));
    EXPECT_FALSE(modals->isOpened(GameController::kExitWindow));
    EXPECT_EQ(controller()->isRunning(), running);
}

TEST_F(PackGameTest, FreeMissesChangeNothingAndACostlyMissNeverTakesTheClockBelowZeroNorEndsTheGameBeforeTheTick) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    const engine::Vec2 sky{600.f, 560.f};
    // No object button may lie under this point, otherwise the taps below would reach an object
    // and not count as misses on the bare picture.
    ASSERT_EQ(topButtonAt(sky), nullptr);
    // Leaves 20 of the 120 seconds, less than the 30 a costly miss takes, so a plain subtraction
    // would end at -10.
    advance(100.f);
    const int time = controller()->getTimeLeft();
    ASSERT_EQ(time, 20);

    tap(sky);
    EXPECT_EQ(controller()->getTimeLeft(), time) << "a single miss is free";
    EXPECT_EQ(effectsPlayed(*audio_, "music/effects/game_scene/click_miss.mp3"), 0u);
    EXPECT_EQ(penaltyMark(*game()), nullptr);

    // No step runs between the taps, so they all fall at the same moment of play and count as
    // rapid. The loop ends as soon as the clock is empty; the limit of 12 keeps it finite if no
    // penalty ever comes.
    for (int i = 0; i < 12 && controller()->getTimeLeft() > 0; ++i) tap(sky);
    EXPECT_EQ(controller()->getTimeLeft(), 0) << "never below zero";
    EXPECT_TRUE(controller()->isRunning()) << "the game ends on the next tick, not at the miss";
    EXPECT_GE(effectsPlayed(*audio_, "music/effects/game_scene/click_miss.mp3"), 1u);
    EXPECT_NE(penaltyMark(*game()), nullptr);
    advance(1.f);
    EXPECT_FALSE(controller()->isRunning());
}

TEST_F(PackGameTest, AWatchAfterTheTimeOutAddsItsSecondsAndTheCountdownResumes) {
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    // One second more than the game time, so the time-out has certainly been handled before the
    // watch is used.
    advance(121.f);
    ASSERT_FALSE(controller()->isRunning());
    ASSERT_EQ(controller()->getTimeLeft(), 0);
    ASSERT_TRUE(controller()->tryUseWatchTool());
    EXPECT_EQ(controller()->getTimeLeft(), 59);
    EXPECT_TRUE(controller()->isRunning());
    // The drop from 59 to 58 shows that the ticks really arrive again, which isRunning() alone
    // would not prove.
    advance(1.f);
    EXPECT_EQ(controller()->getTimeLeft(), 58);
}
