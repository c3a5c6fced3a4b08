// The grid behind the panel of objects to find: cell geometry from the
// layer's size and the settings, fitting an entry into its cell, the cell
// button, and the refill rule of the queue.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/files/FileUtils.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "game/CGridSystem.h"
#include "game/IItemGrid.h"
#include "headless/HeadlessBackends.h"

namespace {

// The cases fill this by position, so the order of the members matters.
struct Settings {
    int rows, columns;
    float scale;
    int offsetX, paddingX, paddingY, marginX, marginY;
};

struct GeometryCase {
    const char* name;
    Settings settings;
    engine::Size layer;
    std::vector<float> xs;  // per cell, row by row
    std::vector<float> ys;
    float width, height;
};
void PrintTo(const GeometryCase& c, std::ostream* os) { *os << c.name; }

// Every setting is in place before the layer is handed over and the cells are built, so the
// geometry is computed from the complete set.
void apply(GridSystemCore& grid, const Settings& s, engine::Node* layer) {
    grid.buildCountRow(s.rows);
    grid.buildCountColumn(s.columns);
    grid.setScale(s.scale);
    grid.setOffsetX(s.offsetX);
    grid.setPaddingX(s.paddingX);
    grid.setPaddingY(s.paddingY);
    grid.setMarginX(s.marginX);
    grid.setMarginY(s.marginY);
    grid.buildLayer(layer);
    grid.build(true, false);
}

// The two layouts used below: one row of five cells, and two rows of three. Values follow the
// member order of Settings: rows, columns, scale, offset, then paddings and margins.
const Settings kPictures{1, 5, 0.85f, 50, 10, 0, 0, 0};
const Settings kCaptions{2, 3, 1.0f, -10, 0, 20, 0, 0};

class GridGeometry : public ::testing::TestWithParam<GeometryCase> {};

// An entry with a node of its own, as the panel's entries have.
class Entry final : public IItemGrid {
public:
    // The node is shared between the entry and the parent, so it stays in the tree even if the
    // test lets go of the entry.
    explicit Entry(engine::Node& parent) : node_(engine::Node::create()) { parent.addChild(node_); }
    void setActive(bool a) override { active = a; }
    void setNumInGrid(int i) override { cell = i; }
    void setVisible() override { node_->setVisible(true); }
    std::shared_ptr<engine::Node> getContent() override { return node_; }
    bool active = false;
    // Stays -1 until the grid assigns a cell, which is how a test sees that an entry is still
    // waiting.
    int cell = -1;

private:
    std::shared_ptr<engine::Node> node_;
};

class GridWithEntries : public ::testing::Test {
protected:
    void SetUp() override {
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        layer_->setContentSize({1480.f, 80.f});
        // Same layer size and settings as the pictures case, so the first cell is centred at 185,
        // 34 and is 68 high.
        apply(grid_, kPictures, layer_.get());
    }
    // Creates an entry on the layer but does not queue it; that is left to the test.
    std::shared_ptr<Entry> entry() {
        auto e = std::make_shared<Entry>(*layer_);
        e->getContent()->setContentSize({100.f, 100.f});
        return e;
    }
    // Declared before the grid, and therefore destroyed after it: the grid is given only a raw
    // pointer to this layer.
    std::shared_ptr<engine::Node> layer_ = engine::Node::create();
    CGridSystem grid_;
};

}  // namespace

TEST_P(GridGeometry, CellsFollowTheLayerSizeAndTheSettings) {
    const GeometryCase& c = GetParam();
    auto layer = engine::Node::create();
    layer->setContentSize(c.layer);
    GridSystemCore grid;
    apply(grid, c.settings, layer.get());
    // Fatal, because the loop below indexes the cells by the expected list.
    ASSERT_EQ(grid.getGridSize(), c.xs.size());
    for (size_t i = 0; i < c.xs.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(grid.getCell(i).getX(), c.xs[i]);
        EXPECT_FLOAT_EQ(grid.getCell(i).getY(), c.ys[i]);
        EXPECT_FLOAT_EQ(grid.getCell(i).getWidth(), c.width);
        EXPECT_FLOAT_EQ(grid.getCell(i).getHeight(), c.height);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panels, GridGeometry,
    ::testing::Values(
        GeometryCase{"pictures", kPictures, {1480.f, 80.f}, {185, 436, 687, 938, 1189}, {34, 34, 34, 34, 34},
                     0.85f * 1480.f / 5.f, 68.f},
        GeometryCase{"captions", kCaptions, {1480.f, 80.f}, {236, 729, 1222, 236, 729, 1222},
                     {20, 20, 20, 60, 60, 60}, 1480.f / 3.f, 40.f},
        // Margins that eat the whole width leave cells of no width, all at one x.
        GeometryCase{"too_narrow", {1, 5, 0.85f, 50, 10, 0, 40, 0}, {100.f, 80.f}, {60, 60, 60, 60, 60},
                     {34, 34, 34, 34, 34}, 0.f, 68.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GridCell, AnEntryLargerThanItsCellShrinksToFitBothSidesAndASmallerOneKeepsItsScale) {
    struct Case {
        engine::Size content;
        float scale;
        float expected;
    };
    // The cell is 100 x 68 and the smaller ratio wins. The first entry would need 100 / 200 = 0.5
    // for its width but only 0.68 for its height; the second needs 68 / 136 = 0.5 for its height.
    const Case cases[] = {
        {{200.f, 100.f}, 1.f, 0.5f},   // too wide: the width decides
        {{50.f, 136.f}, 1.f, 0.5f},    // too tall: the height decides
        {{20.f, 20.f}, 0.7f, 0.7f},    // small: never enlarged
    };
    for (const Case& c : cases) {
        auto parent = engine::Node::create();
        auto content = engine::Node::create();
        content->setContentSize(c.content);
        content->setScale(c.scale);
        parent->addChild(content);
        CGridInterface cell;
        cell.initDimension(100.f, 68.f);
        cell.initPosition(185.f, 34.f);
        cell.init();
        cell.setContent(content);
        cell.display();
        EXPECT_FLOAT_EQ(content->getScale(), c.expected) << c.content.width << "x" << c.content.height;
        EXPECT_EQ(content->getPosition(), (engine::Vec2{185.f, 34.f}));
        EXPECT_EQ(content->getLocalZOrder(), CGridInterface::kDefaultZOrder);
    }
}

TEST_F(GridWithEntries, TheCellButtonCoversTheCellAndNothingAboveThePanel) {
    auto e = entry();
    // Taller than both the cell and the panel, so a button sized after the entry instead of the
    // cell would reach into the picture above.
    e->getContent()->setContentSize({121.f, 128.f});  // an object silhouette
    grid_.addInterfaceSpriteToQueue(e);
    grid_.init();
    const auto& button = grid_.getCell(0).getClickButton();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getParent(), layer_.get());
    // Fully transparent, yet it still has to answer the hit test below.
    EXPECT_EQ(button->getOpacity(), 0);
    const float x = grid_.getCell(0).getX(), y = grid_.getCell(0).getY();
    EXPECT_TRUE(button->hitTest({x, y}));
    EXPECT_FALSE(button->hitTest({x, 80.f + 10.f})) << "the picture above the panel keeps its taps";
    // Refilling the cell reuses its button.
    grid_.addInterfaceSpriteToQueue(entry());
    // Counted after the new entry has added its own node, so only a second button could raise the
    // number.
    const size_t children = layer_->getChildrenCount();
    grid_.notifyThatGreedBecameFree(0);
    EXPECT_EQ(grid_.getCell(0).getClickButton(), button);
    EXPECT_EQ(layer_->getChildrenCount(), children);
}

TEST_F(GridWithEntries, AFreedCellGoesToTheFrontOfTheQueueAndBadIndicesOrAnEmptyQueueChangeNothing) {
    std::vector<std::shared_ptr<Entry>> entries;
    // Seven entries for five cells: init() places the first five in order and leaves two waiting.
    for (int i = 0; i < 7; ++i) {
        entries.push_back(entry());
        grid_.addInterfaceSpriteToQueue(entries.back());
    }
    grid_.init();
    for (int i = 0; i < 5; ++i) {
        EXPECT_TRUE(entries[static_cast<size_t>(i)]->active);
        EXPECT_EQ(entries[static_cast<size_t>(i)]->cell, i);
    }
    EXPECT_EQ(entries[5]->cell, -1);

    // One below and one past the valid indices 0 to 4. Neither call may take an entry from the
    // queue, so two are still waiting afterwards.
    grid_.notifyThatGreedBecameFree(-1);
    grid_.notifyThatGreedBecameFree(5);
    EXPECT_EQ(grid_.getCountInQueue(), 2u);
    EXPECT_FALSE(entries[5]->active);

    // The freed cell gets the entry that has waited longest, whichever cell it is: entry 5 goes to
    // cell 3, then entry 6 to cell 1, which leaves the queue empty.
    grid_.notifyThatGreedBecameFree(3);
    EXPECT_EQ(entries[5]->cell, 3);
    EXPECT_TRUE(entries[5]->active);
    EXPECT_TRUE(entries[5]->getContent()->isVisible());
    EXPECT_EQ(grid_.getContentByIndex(3), entries[5]->getContent());
    grid_.notifyThatGreedBecameFree(1);
    EXPECT_EQ(entries[6]->cell, 1);
    grid_.notifyThatGreedBecameFree(2);
    EXPECT_EQ(grid_.getContentByIndex(2), entries[2]->getContent()) << "nothing waits: the cell keeps its entry";
}
