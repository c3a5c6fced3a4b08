// The screen shapes the game is made for: what each shows of the game frame,
// how far the picture pans at the smallest zoom, where a part of the picture
// is brought into view, and that on the real pack every placement of every
// object can be brought fully onto the screen, clear of the controls.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneSupport.h"
#include "content/LocationDto.h"
#include "core/PanReach.h"
#include "pack/DataGame.h"

using namespace game_test;
using engine::Rect;
using engine::Vec2;

namespace {

const engine::Size kArea{facts::kLocationFrameWidth, facts::kLocationFrameHeight};
const Rect kGameBounds{-kArea.width, -kArea.height, kArea.width, kArea.height};

std::string shapeName(const facts::ScreenShape& s) {
    std::string name = s.name;
    for (char& c : name)
        if (c == ':') c = '_';
    return name;
}

struct ShownCase {
    facts::ScreenShape shape;
    float left, right;
};

class ShownPart : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownPart, IsTheMiddleOfTheFrameAndThePictureReachesAsFarAsTheScreenHides) {
    const ShownCase& c = GetParam();
    const Rect shown = reach::shownPartOfFrame(c.shape);
    EXPECT_FLOAT_EQ(shown.getMinX(), c.left);
    EXPECT_FLOAT_EQ(shown.getMaxX(), c.right);
    EXPECT_FLOAT_EQ(shown.getMinY(), 0.f);
    EXPECT_FLOAT_EQ(shown.getMaxY(), kArea.height) << "the fixed height shows the frame's whole height";

    const reach::View view{kArea, shown, {}};
    for (const float scale : {1.f, 2.11f}) {
        const reach::Range r = reach::positions(kGameBounds, view, scale);
        // Panned fully one way, the picture's left edge stands at the
        // screen's left edge; fully the other way, its right edge at the
        // screen's right edge. It never leaves a gap on the screen.
        EXPECT_FLOAT_EQ(r.maxX, c.left) << "scale " << scale;
        EXPECT_NEAR(r.minX + kArea.width * scale, c.right, 0.01f) << "scale " << scale;
        EXPECT_FLOAT_EQ(r.maxY, 0.f) << "scale " << scale;
        EXPECT_NEAR(r.minY + kArea.height * scale, kArea.height, 0.01f) << "scale " << scale;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ShownPart,
                         ::testing::Values(ShownCase{facts::kScreenShapes[0], 164.f, 1316.f},
                                           ShownCase{facts::kScreenShapes[1], 228.f, 1252.f},
                                           ShownCase{facts::kScreenShapes[2], 0.f, 1480.f},
                                           ShownCase{facts::kScreenShapes[3], 0.f, 1480.f}),
                         [](const auto& info) { return shapeName(info.param.shape); });

TEST(ShownPartTable, CoversEveryShapeOfTheGame) {
    ASSERT_EQ(std::size(facts::kScreenShapes), 4u) << "the table above lists one case per shape";
}

// Where a target of the picture is brought, at 4:3 and scale 1: the screen
// shows frame x 228 to 1252, and a control covers (600, 500)-(700, 600).
struct ShowCase {
    const char* name;
    Vec2 current;
    Rect target;
    bool inView;
    float covered;
    Vec2 position;
};
void PrintTo(const ShowCase& c, std::ostream* os) { *os << c.name; }

class Showing : public ::testing::TestWithParam<ShowCase> {};

TEST_P(Showing, BringsTheTargetOnScreenClearOfTheControlsMovingNoMoreThanItMust) {
    const ShowCase& c = GetParam();
    const reach::View view{kArea, reach::shownPartOfFrame(facts::kScreenShapes[1]), {Rect{600.f, 500.f, 100.f, 100.f}}};
    const reach::Showing s = reach::positionShowing(kGameBounds, view, 1.f, c.current, c.target);
    EXPECT_EQ(s.inView, c.inView);
    EXPECT_NEAR(s.covered, c.covered, 0.001f);
    EXPECT_NEAR(s.position.x, c.position.x, 0.01f);
    EXPECT_NEAR(s.position.y, c.position.y, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Showing,
    ::testing::Values(
        ShowCase{"already_in_view_stays", {0.f, 0.f}, Rect{300.f, 200.f, 80.f, 80.f}, true, 0.f, {0.f, 0.f}},
        // Centring it would need x 690; the picture goes no further right than 228.
        ShowCase{"at_the_left_edge_comes_as_far_as_the_picture_goes",
                 {0.f, 0.f},
                 Rect{0.f, 200.f, 100.f, 80.f},
                 true,
                 0.f,
                 {228.f, 0.f}},
        ShowCase{"at_the_right_edge", {0.f, 0.f}, Rect{1400.f, 200.f, 80.f, 80.f}, true, 0.f, {-228.f, 0.f}},
        // In view but half under the control: moved right just clear of it.
        ShowCase{"under_a_control_moves_just_clear",
                 {0.f, 0.f},
                 Rect{650.f, 520.f, 80.f, 60.f},
                 true,
                 0.f,
                 {50.f, 0.f}},
        ShowCase{"wider_than_the_screen", {0.f, 0.f}, Rect{100.f, 100.f, 1200.f, 80.f}, false, 0.f, {40.f, 0.f}},
        // Beyond the frame's height nothing shows it; the picture cannot move up.
        ShowCase{"above_the_picture", {0.f, 0.f}, Rect{700.f, 700.f, 80.f, 80.f}, false, 0.f, {0.f, 0.f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Showing, ATargetNoPositionShowsClearIsShownWithTheLeastOfItCovered) {
    // The design shape shows the whole frame: nothing pans at scale 1, so a
    // target under a control stays where it is, partly covered.
    const reach::View view{kArea, reach::shownPartOfFrame(facts::kScreenShapes[2]), {Rect{600.f, 500.f, 100.f, 100.f}}};
    const reach::Showing s = reach::positionShowing(kGameBounds, view, 1.f, {0.f, 0.f}, Rect{650.f, 500.f, 100.f, 100.f});
    EXPECT_TRUE(s.inView);
    EXPECT_NEAR(s.covered, 0.5f, 0.001f);
    EXPECT_EQ(s.position, (Vec2{0.f, 0.f}));
}

// ---- on the real pack

struct ShapeLocation {
    facts::ScreenShape shape;
    const char* location;
};

class EveryPlacement : public PackGameTest, public ::testing::WithParamInterface<ShapeLocation> {};

TEST_P(EveryPlacement, CanBeBroughtWhollyOntoTheScreenAtTheSmallestZoomClearOfTheControls) {
    useScreen(GetParam().shape);
    ASSERT_NO_FATAL_FAILURE(startGame(GetParam().location));
    PanZoomLayer& layer = *panZoom();
    ASSERT_FLOAT_EQ(layer.getScale(), layer.GetMinScale());
    const engine::Director& director = *engine::Director::getInstance();
    const Rect screen{director.getVisibleOrigin(), director.getVisibleSize()};
    auto location = DataGame::Instance()->getLocationDataById(GetParam().location);
    ASSERT_NE(location, nullptr);
    int placements = 0;
    for (const HoObjectDto& object : location->getObjects()) {
        SpriteView* sprite = PackGameTest::object(object.getName());
        ASSERT_NE(sprite, nullptr);
        engine::ui::Button& button = *sprite->getButton();
        for (int p = 0; p < contract::location::kPlacementsUsed; ++p, ++placements) {
            object.getDtoSpriteByPos(p).apply(button);
            const reach::Showing s = layer.bringIntoView(button.getWorldBoundingBox());
            const Rect box = button.getWorldBoundingBox();
            const std::string what = object.getName() + " placement " + std::to_string(p + 1);
            EXPECT_TRUE(s.inView) << what;
            EXPECT_GE(box.getMinX(), screen.getMinX() - 0.01f) << what;
            EXPECT_LE(box.getMaxX(), screen.getMaxX() + 0.01f) << what;
            EXPECT_EQ(s.covered, 0.f) << what << " stays partly under a control";
        }
    }
    EXPECT_EQ(placements, contract::location::kPlacementsUsed * static_cast<int>(location->getObjects().size()));
}

std::vector<ShapeLocation> everyShapeAndLocation() {
    std::vector<ShapeLocation> out;
    for (const auto& shape : facts::kScreenShapes)
        for (const char* id : {"harbour", "market", "library", "garden", "workshop", "lighthouse"})
            out.push_back({shape, id});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Pack, EveryPlacement, ::testing::ValuesIn(everyShapeAndLocation()),
                         [](const auto& info) {
                             return shapeName(info.param.shape) + "_" + info.param.location;
                         });

class GameView : public PackGameTest, public ::testing::WithParamInterface<facts::ScreenShape> {};

// The checks that run without a game (the pack validator, the findability
// check) see what the game scene gives its pan-and-zoom layer.
TEST_P(GameView, IsWhatTheChecksWithoutAGameSee) {
    useScreen(GetParam());
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    const reach::View& live = panZoom()->getView();
    const reach::View checked = reach::gameView(GetParam(), reach::controlsOverGameFrame());
    EXPECT_EQ(live.shownArea(), checked.shownArea());
    ASSERT_EQ(live.covered.size(), checked.covered.size());
    ASSERT_GE(checked.covered.size(), 6u) << "the clock, the zoom button, the exit, two tools, the progress bar";
    for (size_t i = 0; i < checked.covered.size(); ++i) {
        EXPECT_NEAR(live.covered[i].getMinX(), checked.covered[i].getMinX(), 0.01f) << i;
        EXPECT_NEAR(live.covered[i].getMaxX(), checked.covered[i].getMaxX(), 0.01f) << i;
        EXPECT_NEAR(live.covered[i].getMinY(), checked.covered[i].getMinY(), 0.01f) << i;
        EXPECT_NEAR(live.covered[i].getMaxY(), checked.covered[i].getMaxY(), 0.01f) << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, GameView, ::testing::ValuesIn(facts::kScreenShapes),
                         [](const auto& info) { return shapeName(info.param); });

class Dragging : public PackGameTest {};

TEST_F(Dragging, AtTheSmallestZoomOnA4To3ScreenPansAsFarAsTheScreenHidesOfTheFrame) {
    useScreen(facts::kScreenShapes[1]);
    ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
    PanZoomLayer& layer = *panZoom();
    const Vec2 sky{500.f, 560.f};
    ASSERT_EQ(topButtonAt(sky), nullptr);
    auto drag = [&](float by) {
        touch(engine::TouchPhase::Began, 1, sky);
        for (int i = 1; i <= 10; ++i) touch(engine::TouchPhase::Moved, 1, sky + Vec2{by * static_cast<float>(i) / 10.f, 0.f});
        touch(engine::TouchPhase::Ended, 1, sky + Vec2{by, 0.f});
    };
    drag(-100.f);
    EXPECT_FLOAT_EQ(layer.getPositionX(), -100.f);
    drag(-400.f);
    EXPECT_FLOAT_EQ(layer.getPositionX(), -228.f) << "the picture's right edge at the screen's";
    drag(400.f);
    drag(400.f);
    EXPECT_FLOAT_EQ(layer.getPositionX(), 228.f) << "its left edge at the screen's";
    EXPECT_FLOAT_EQ(layer.getPositionY(), 0.f);
    EXPECT_EQ(controller()->getCountFound(), 0);
}

}  // namespace
