// The panel of objects to find at every screen shape, in both languages and
// both modes: the cells share what the screen shows of the panel (five
// pictures, or two rows of three captions, in order), and every object's
// silhouette and caption of every location, put in any cell, is drawn
// within that cell and on the screen: a long name shrinks to fit, as the
// menu's titles do.
#include <gtest/gtest.h>

#include <string>

#include "GameSceneSupport.h"
#include "content/LocationDto.h"
#include "game/CGridSystem.h"
#include "game/CInterfaceEqualSprite.h"
#include "game/InterfaceLocationPart.h"
#include "pack/DataGame.h"

using namespace game_test;
using engine::Rect;

namespace {

struct PanelCase {
    facts::ScreenShape shape;
    const char* language;
    TYPE_SPRITE_REPRESENTATION mode;
};

std::string caseName(const PanelCase& c) {
    std::string name = std::to_string(c.shape.width) + "x" + std::to_string(c.shape.height) + "_" + c.language;
    return name + (c.mode == TYPE_SPRITE_REPRESENTATION::SPRITE ? "_pictures" : "_captions");
}

class PanelFit : public PackGameTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelFit, EveryEntryOfEveryLocationFitsEachCellOnTheScreen) {
    const PanelCase& c = GetParam();
    engine::Device::setLanguage(c.language);
    useScreen(c.shape);
    ASSERT_NO_FATAL_FAILURE(startGame("harbour", c.mode));
    const engine::Director& director = *engine::Director::getInstance();
    const Rect screen{director.getVisibleOrigin(), director.getVisibleSize()};
    CGridSystem& grid = *view()->getGrid();
    const bool pictures = c.mode == TYPE_SPRITE_REPRESENTATION::SPRITE;
    ASSERT_EQ(grid.getGridSize(), pictures ? 5u : 6u) << "the cell count stays";
    engine::Node& layer = *game()->getInterface()->getLayerGame();

    // In order: left to right, the lower row first.
    for (size_t i = 1; i < grid.getGridSize(); ++i) {
        const CGridInterface& a = grid.getCell(i - 1);
        const CGridInterface& b = grid.getCell(i);
        if (pictures || i != 3) {
            EXPECT_LT(a.getX(), b.getX()) << "cell " << i;
        } else {
            EXPECT_LT(a.getY(), b.getY()) << "the upper row follows the lower";
        }
    }

    int checked = 0;
    for (const auto& location : DataGame::Instance()->getLocations()) {
        for (const HoObjectDto& object : location->getObjects()) {
            CInterfaceEqualSprite entry(&layer, SpriteRepresentation(object.getName(), object.getEqualSprite(),
                                                                     object.getText(), object.getRealSprite(),
                                                                     object.getDtoSpriteByPos(0), true));
            entry.init(c.mode);
            entry.setVisible();
            engine::Node& content = *entry.getContent();
            for (size_t i = 0; i < grid.getGridSize(); ++i) {
                const CGridInterface& cell = grid.getCell(i);
                CGridInterface probe = cell;
                probe.setContent(entry.getContent());
                probe.display();
                const Rect box = content.getWorldBoundingBox();
                const engine::Vec2 centre = layer.convertToWorldSpace({cell.getX(), cell.getY()});
                const Rect room{centre.x - cell.getWidth() / 2.f, centre.y - cell.getHeight() / 2.f, cell.getWidth(),
                                cell.getHeight()};
                const std::string what = object.getName() + " in cell " + std::to_string(i);
                // The grid steps in whole units, a fraction shorter than a
                // cell: an entry as wide as its cell may pass its edge by
                // less than a unit.
                constexpr float kSlack = 1.f;
                EXPECT_GE(box.getMinX(), room.getMinX() - kSlack) << what;
                EXPECT_LE(box.getMaxX(), room.getMaxX() + kSlack) << what;
                EXPECT_GE(box.getMinY(), room.getMinY() - kSlack) << what;
                EXPECT_LE(box.getMaxY(), room.getMaxY() + kSlack) << what;
                EXPECT_GE(box.getMinX(), screen.getMinX() - kSlack) << what << " leaves the screen";
                EXPECT_LE(box.getMaxX(), screen.getMaxX() + kSlack) << what << " leaves the screen";
                EXPECT_GE(box.getMinY(), 0.f) << what;
                EXPECT_LE(box.getMaxY(), facts::kObjectPanelHeight) << what << " reaches above the panel";
                ++checked;
            }
            content.removeFromParent();
        }
    }
    int objects = 0;
    for (const auto& location : DataGame::Instance()->getLocations()) objects += static_cast<int>(location->getObjects().size());
    EXPECT_GE(objects, 6 * 24);
    EXPECT_EQ(checked, objects * static_cast<int>(grid.getGridSize()));
}

std::vector<PanelCase> everyPanelCase() {
    std::vector<PanelCase> out;
    for (const auto& shape : facts::kScreenShapes)
        for (const char* language : {"en", "ru"})
            for (auto mode : {TYPE_SPRITE_REPRESENTATION::SPRITE, TYPE_SPRITE_REPRESENTATION::TEXT})
                out.push_back({shape, language, mode});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Shapes, PanelFit, ::testing::ValuesIn(everyPanelCase()),
                         [](const auto& info) { return caseName(info.param); });

}  // namespace
