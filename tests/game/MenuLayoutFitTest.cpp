// The menu as the menu scene builds it, on a screen of the design's
// proportions, a 4:3 one and a 2:1 one: every panel lies between the bottom
// bar and the energy counter, and the bar's buttons, the counters and the
// energy counter lie fully on the screen.
#include "MenuTestSupport.h"

#include "app/DesignSettings.h"
#include "app/MenuScene.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using menutest::MenuFixture;

// A node's rectangle in scene coordinates.
engine::Rect worldBox(const engine::Node& node) {
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0.f, 0.f});
    const engine::Vec2 b = node.convertToWorldSpace({s.width, s.height});
    return engine::Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

// Every drawn part below a node (pictures, buttons, texts), not the node itself.
void collectDrawn(const engine::Node& node, std::vector<const engine::Node*>& out) {
    for (const auto& child : node.getChildren()) {
        if (dynamic_cast<const engine::Sprite*>(child.get()) || dynamic_cast<const engine::ui::Button*>(child.get()) ||
            dynamic_cast<const engine::Label*>(child.get()))
            out.push_back(child.get());
        collectDrawn(*child, out);
    }
}

class MenuLayoutFit : public MenuFixture, public ::testing::WithParamInterface<engine::Size> {};

TEST_P(MenuLayoutFit, PanelsAndHeaderAreFullyVisible) {
    const engine::Size frame = GetParam();
    auto* director = engine::Director::getInstance();
    director->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                      DesignSettings::getResolutionPolicy());
    director->setFrameSize(frame);
    const engine::Size win = director->getWinSize();
    ASSERT_FLOAT_EQ(win.height, 768.f);

    director->runWithScene(MenuScene::createScene());
    seconds(2.f);
    auto* layer = dynamic_cast<MenuScene*>(director->getRunningScene()->getChildren().front().get());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getSession(), nullptr);
    engine::Node* menu = layer->getMenuLayout();
    modals()->closeAll();

    const float barTop = worldBox(*menu->getChildByName("panel_menu")).getMaxY();
    const float counterBottom = worldBox(*menu->getChildByName("energy_timer")).getMinY();
    auto* list = layer->getSession()->getListView();
    ASSERT_EQ(list->getItems().size(), 16u);
    for (size_t i = 1; i < list->getItems().size(); i += 2) {
        std::vector<const engine::Node*> parts;
        collectDrawn(*list->getItem(i), parts);
        ASSERT_FALSE(parts.empty());
        for (const engine::Node* part : parts) {
            const engine::Rect box = worldBox(*part);
            EXPECT_GE(box.getMinY(), barTop) << "item " << i << " part " << part->getName();
            EXPECT_LE(box.getMaxY(), counterBottom) << "item " << i << " part " << part->getName();
        }
    }
    // The list spans the screen from its left edge.
    EXPECT_FLOAT_EQ(worldBox(*list).getMinX(), 0.f);
    EXPECT_FLOAT_EQ(worldBox(*list).size.width, win.width);

    for (const char* path : {"panel_menu.panel_money", "panel_menu.panel_crystal", "energy_timer", "button_tools",
                             "button_store", "btn_diary", "button_bank", "btn_audio"}) {
        const engine::Rect box = worldBox(*menu->getChildByPath(path));
        EXPECT_GE(box.getMinX(), 0.f) << path;
        EXPECT_LE(box.getMaxX(), win.width) << path;
        EXPECT_GE(box.getMinY(), 0.f) << path;
        EXPECT_LE(box.getMaxY(), win.height) << path;
    }
    // The energy counter sits at the middle of the screen.
    const engine::Rect timer = worldBox(*menu->getChildByName("energy_timer"));
    EXPECT_NEAR(timer.getMidX(), win.width / 2.f, 0.5f);
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuLayoutFit,
                         ::testing::Values(engine::Size{1480.f, 768.f}, engine::Size{1024.f, 768.f},
                                           engine::Size{1536.f, 768.f}, engine::Size{2048.f, 1536.f}));

}  // namespace

namespace {

// The closed panels in each language: both lines of the lock plate lie on
// the plate, right of its lock.
class LockPlateFit : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    const char* language() const override { return GetParam(); }
};

TEST_P(LockPlateFit, BothLinesLieOnThePlateRightOfTheLock) {
    // One star short of the library, and the coins short of the market.
    setStars("harbour", 2, 0);
    user()->addMonet(-user()->getMonet());
    buildMenu();
    int plates = 0;
    for (size_t i = 1; i < list().getItems().size(); i += 2) {
        engine::Node* plate = list().getItem(i)->getChildByPath("picture.info");
        if (!plate || !plate->getChildByName("txt_1")) continue;
        ++plates;
        const engine::Rect box = worldBox(*plate);
        // The lock takes the plate's left fifth.
        const float lockRight = box.getMinX() + box.size.width / 5.f;
        for (const char* name : {"txt_1", "txt_2"}) {
            const auto* label = dynamic_cast<const engine::Label*>(plate->getChildByName(name));
            ASSERT_NE(label, nullptr) << i << " " << name;
            EXPECT_FALSE(label->getString().empty());
            const engine::Rect text = worldBox(*label);
            EXPECT_GE(text.getMinX(), lockRight) << "item " << i << ": " << label->getString();
            // Clear of the rim, with some air before it.
            EXPECT_LE(text.getMaxX(), box.getMaxX() - box.size.width / 40.f)
                << "item " << i << ": " << label->getString();
            EXPECT_GE(text.getMinY(), box.getMinY()) << "item " << i << ": " << label->getString();
            EXPECT_LE(text.getMaxY(), box.getMaxY()) << "item " << i << ": " << label->getString();
        }
    }
    EXPECT_GE(plates, 4);
}

INSTANTIATE_TEST_SUITE_P(Languages, LockPlateFit, ::testing::Values("en", "ru"));

}  // namespace
