// The menu as the menu scene builds it, on a screen of the design's
// proportions, a 4:3 one and a 2:1 one: every panel lies between the bottom
// bar and the energy counter, and the bar's buttons, the counters and the
// energy counter lie fully on the screen.
#include "MenuTestSupport.h"

#include "core/DesignSettings.h"
#include "app/MenuScene.h"
#include "app/ScreenFollower.h"
#include "content/LocationDto.h"
#include "menu/HelperMenuPanel.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

namespace {

using menutest::MenuFixture;

// Every drawn part below a node (pictures, buttons, texts), not the node itself.
void collectDrawn(const engine::Node& node, std::vector<const engine::Node*>& out) {
    for (const auto& child : node.getChildren()) {
        if (dynamic_cast<const engine::Sprite*>(child.get()) || dynamic_cast<const engine::ui::Button*>(child.get()) ||
            dynamic_cast<const engine::Label*>(child.get()))
            out.push_back(child.get());
        collectDrawn(*child, out);
    }
}

class MenuLayoutFit : public MenuFixture, public ::testing::WithParamInterface<engine::Size> {
protected:
    MenuScene* buildMenuOn(const engine::Size& frame) {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                          DesignSettings::getResolutionPolicy());
        director->setFrameSize(frame);
        director->runWithScene(MenuScene::createScene());
        seconds(2.f);
        auto* layer = dynamic_cast<MenuScene*>(director->getRunningScene()->getChildren().front().get());
        if (layer && layer->getSession()) modals()->closeAll();
        return layer;
    }
};

// Every panel between the bottom bar and the energy counter, the list
// across the whole screen, the bar's buttons and counters on it and the
// energy counter at its middle.
void expectTheMenuFitsTheScreen(MenuScene& layer) {
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    engine::Node* menu = layer.getMenuLayout();
    const float barTop = menu->getChildByName("panel_menu")->getWorldBoundingBox().getMaxY();
    const float counterBottom = menu->getChildByName("energy_timer")->getWorldBoundingBox().getMinY();
    auto* list = layer.getSession()->getListView();
    ASSERT_EQ(list->getItems().size(), 16u);
    for (size_t i = 1; i < list->getItems().size(); i += 2) {
        std::vector<const engine::Node*> parts;
        collectDrawn(*list->getItem(i), parts);
        ASSERT_FALSE(parts.empty());
        for (const engine::Node* part : parts) {
            const engine::Rect box = part->getWorldBoundingBox();
            EXPECT_GE(box.getMinY(), barTop) << "item " << i << " part " << part->getName();
            EXPECT_LE(box.getMaxY(), counterBottom) << "item " << i << " part " << part->getName();
        }
    }
    // The list spans the screen from its left edge.
    EXPECT_FLOAT_EQ(list->getWorldBoundingBox().getMinX(), 0.f);
    EXPECT_FLOAT_EQ(list->getWorldBoundingBox().size.width, win.width);

    for (const char* path : {"panel_menu.panel_money", "panel_menu.panel_crystal", "energy_timer", "button_tools",
                             "button_store", "btn_diary", "button_bank", "button_settings", "btn_audio"}) {
        const engine::Rect box = menu->getChildByPath(path)->getWorldBoundingBox();
        EXPECT_GE(box.getMinX(), 0.f) << path;
        EXPECT_LE(box.getMaxX(), win.width) << path;
        EXPECT_GE(box.getMinY(), 0.f) << path;
        EXPECT_LE(box.getMaxY(), win.height) << path;
    }
    // The bar's counters and buttons stand side by side, none over the next.
    const char* bar[] = {"panel_menu.panel_money", "panel_menu.panel_crystal", "button_tools", "button_store",
                         "btn_diary", "button_bank", "button_settings", "btn_audio"};
    for (size_t i = 0; i + 1 < std::size(bar); ++i)
        EXPECT_LE(menu->getChildByPath(bar[i])->getWorldBoundingBox().getMaxX(),
                  menu->getChildByPath(bar[i + 1])->getWorldBoundingBox().getMinX())
            << bar[i] << " runs into " << bar[i + 1];
    // The energy counter sits at the middle of the screen.
    const engine::Rect timer = menu->getChildByName("energy_timer")->getWorldBoundingBox();
    EXPECT_NEAR(timer.getMidX(), win.width / 2.f, 0.5f);
}

TEST_P(MenuLayoutFit, PanelsAndHeaderAreFullyVisible) {
    MenuScene* layer = buildMenuOn(GetParam());
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getSession(), nullptr);
    ASSERT_FLOAT_EQ(engine::Director::getInstance()->getWinSize().height, 768.f);
    expectTheMenuFitsTheScreen(*layer);
}

// Built on the design's shape, then the window takes this one: the menu is
// laid out again as if built on it, keeping its place in the list.
TEST_P(MenuLayoutFit, AfterAResizeItIsLaidOutAgainForTheNewShape) {
    auto follower = std::make_shared<ScreenFollower>();
    engine::Director::getInstance()->addFrameSizeListener(follower);
    MenuScene* layer = buildMenuOn({1480.f, 768.f});
    ASSERT_NE(layer, nullptr);
    ASSERT_NE(layer->getSession(), nullptr);
    auto* list = layer->getSession()->getListView();
    list->jumpToItem(7, {0.f, 0.f}, {0.f, 0.f});
    const float inner = list->getInnerContainerPosition().x;
    engine::Director::getInstance()->setFrameSize(GetParam());
    seconds(0.5f);
    EXPECT_FLOAT_EQ(layer->getPositionX(), DesignSettings::getSceneOffsetX());
    expectTheMenuFitsTheScreen(*layer);
    EXPECT_NEAR(list->getInnerContainerPosition().x, inner, 1.f) << "the list keeps its place";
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
        const engine::Rect box = plate->getWorldBoundingBox();
        // The lock takes the plate's left fifth.
        const float lockRight = box.getMinX() + box.size.width / 5.f;
        for (const char* name : {"txt_1", "txt_2"}) {
            const auto* label = dynamic_cast<const engine::Label*>(plate->getChildByName(name));
            ASSERT_NE(label, nullptr) << i << " " << name;
            EXPECT_FALSE(label->getString().empty());
            const engine::Rect text = label->getWorldBoundingBox();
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

namespace {

// Every room's name and every panel button's title, in each language and in
// the states that show each kind of panel: the name lies on its plate's
// field, inside the pointed ends; a title lies on its button, and on a
// closed panel's button right of the lock.
class PanelTextFit : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    const char* language() const override { return GetParam(); }

    void checkPanels(const char* state) {
        SCOPED_TRACE(state);
        int names = 0;
        for (size_t i = 1; i < list().getItems().size(); i += 2) {
            engine::Node* item = list().getItem(i);
            if (auto* name = dynamic_cast<const engine::Label*>(item->getChildByPath("picture.panel_name.txt"))) {
                ++names;
                const engine::Rect plate = item->getChildByPath("picture.panel_name")->getWorldBoundingBox();
                const engine::Rect text = name->getWorldBoundingBox();
                // The cream field leaves 24 of the plate's 320 units at each end.
                const float end = plate.size.width * 0.07f;
                EXPECT_GE(text.getMinX(), plate.getMinX() + end) << name->getString();
                EXPECT_LE(text.getMaxX(), plate.getMaxX() - end) << name->getString();
                EXPECT_GE(text.getMinY(), plate.getMinY()) << name->getString();
                EXPECT_LE(text.getMaxY(), plate.getMaxY()) << name->getString();
            }
            auto* action = dynamic_cast<const engine::ui::Button*>(item->getChildByName("action"));
            if (!action || action->getTitleText().empty()) continue;
            const engine::Rect button = action->getWorldBoundingBox();
            const engine::Rect local = action->getTitleBox();
            const engine::Vec2 a = action->convertToWorldSpace(local.origin);
            const engine::Vec2 b = action->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
            const std::string& title = action->getTitleText();
            EXPECT_GE(a.x, button.getMinX()) << title;
            EXPECT_LE(b.x, button.getMaxX()) << title;
            EXPECT_GE(a.y, button.getMinY()) << title;
            EXPECT_LE(b.y, button.getMaxY()) << title;
            // The closed button's lock ends at a fifth of its width.
            if (action->getNormalFile() == HelperMenuPanel::kButtonClose) {
                EXPECT_GE(a.x, button.getMinX() + button.size.width / 5.f) << title;
            }
        }
        EXPECT_GE(names, 6);
    }
};

TEST_P(PanelTextFit, NamesLieOnTheirPlatesAndTitlesOnTheirButtons) {
    buildMenu();
    checkPanels("a new player");
    // Enough stars and coins to unblock the next rooms.
    setStars("harbour", 5, 0);
    user()->addMonet(100000);
    buildMenu();
    checkPanels("rooms to unblock");
    for (const auto& location : DataGame::Instance()->getLocations()) setOpen(location->getId());
    buildMenu();
    checkPanels("every room open");
}

INSTANTIATE_TEST_SUITE_P(Languages, PanelTextFit, ::testing::Values("en", "ru"));

}  // namespace
