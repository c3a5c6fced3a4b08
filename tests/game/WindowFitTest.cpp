// Every window of the pack opened over the real menu scene on screens of
// several shapes: what a window draws lies on the screen (a 4:3 screen shows
// only 1024 of the 1480 design units), its backdrop still covers the whole
// screen, and its buttons take taps where they are drawn.
#include "MenuTestSupport.h"

#include "core/DesignSettings.h"
#include "core/GameFacts.h"
#include "app/MenuScene.h"
#include "core/LayoutContract.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/ImageView.h"

namespace {

using menutest::MenuFixture;

// The visible drawn parts below a node; a scroll view counts by its own box,
// since it clips its content.
void collectDrawn(const engine::Node& node, std::vector<const engine::Node*>& out) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        const engine::Node* n = child.get();
        const bool scroll = dynamic_cast<const engine::ui::ScrollView*>(n) != nullptr;
        if (scroll || dynamic_cast<const engine::Sprite*>(n) || dynamic_cast<const engine::ui::Button*>(n) ||
            dynamic_cast<const engine::Label*>(n) || dynamic_cast<const engine::ui::Text*>(n) ||
            dynamic_cast<const engine::ui::ImageView*>(n))
            if (n->getContentSize().width > 0.f) out.push_back(n);
        if (!scroll) collectDrawn(*child, out);
    }
}

// The data set each window opens with, as the preview chooses it.
std::string dataSetOf(const std::string& window) {
    for (const auto& use : contract::dataSets())
        for (const auto& w : use.windows)
            if (w == window) return use.dataSet;
    return {};
}

class WindowFit : public MenuFixture, public ::testing::WithParamInterface<engine::Size> {
protected:
    // The real menu scene (shifted to centre the design width) on a frame of
    // the given size, its windows wired, none open.
    void buildMenuScene() {
        auto* director = engine::Director::getInstance();
        director->setDesignResolutionSize(DesignSettings::getWidth(), DesignSettings::getHeight(),
                                          DesignSettings::getResolutionPolicy());
        director->setFrameSize(GetParam());
        director->runWithScene(MenuScene::createScene());
        seconds(2.f);
        modals()->closeAll();
        frames(1);
    }
    static ModalLayer* window(const std::string& id) { return CacheModalWindows::getInstance()->getWindow(id).get(); }
};

TEST_P(WindowFit, EveryWindowLiesOnTheScreenOverItsBackdrop) {
    buildMenuScene();
    const engine::Size win = engine::Director::getInstance()->getWinSize();
    ASSERT_FLOAT_EQ(win.height, 768.f);
    const bool designWide = win.width >= DesignSettings::getWidth();
    int opened = 0;
    for (const std::string& id : contract::windows()) {
        SCOPED_TRACE(id);
        modals()->closeAll();
        frames(1);
        if (id == facts::window::kStoreLocation) modals()->sendRequestToModalController(id, "pointer");
        ASSERT_TRUE(modals()->tryOpen(id, dataSetOf(id)));
        frames(1);
        ModalLayer* w = window(id);
        ASSERT_NE(w, nullptr);
        engine::Node* root = w->getNode();
        ASSERT_NE(root, nullptr);
        ++opened;
        std::vector<const engine::Node*> parts;
        collectDrawn(*root, parts);
        ASSERT_FALSE(parts.empty());
        bool backdrop = false;
        for (const engine::Node* part : parts) {
            const engine::Rect box = part->getWorldBoundingBox();
            EXPECT_GE(box.getMinX(), 0.f) << part->getName();
            EXPECT_LE(box.getMaxX(), win.width) << part->getName();
        }
        for (const auto& child : root->getChildren()) {
            if (!dynamic_cast<const engine::LayerColor*>(child.get())) continue;
            const engine::Rect box = child->getWorldBoundingBox();
            if (box.size.height < win.height) continue;
            backdrop = true;
            EXPECT_LE(box.getMinX(), 0.f);
            EXPECT_GE(box.getMaxX(), win.width);
            EXPECT_LE(box.getMinY(), 0.f);
            EXPECT_GE(box.getMaxY(), win.height);
        }
        EXPECT_TRUE(backdrop);
        // Where the design width fits, every window stands as its layout has it.
        if (designWide) {
            EXPECT_FLOAT_EQ(root->getScaleX(), 1.f);
        }
    }
    EXPECT_GE(opened, 10);
}

TEST_P(WindowFit, StoreButtonsTakeTapsWhereTheyAreDrawn) {
    buildMenuScene();
    ASSERT_TRUE(modals()->tryOpen(facts::window::kStore, dataSetOf(facts::window::kStore)));
    frames(1);
    ModalLayer* store = window(facts::window::kStore);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->isOpen());
    // The tab button, on the screen's part of the window, changes the tab.
    engine::Node* energy = store->tryGetNodeFromName("energy_btn");
    ASSERT_NE(energy, nullptr);
    tap(energy);
    energy = store->tryGetNodeFromName("energy_btn");
    ASSERT_NE(energy, nullptr);
    EXPECT_EQ(energy->getLocalZOrder(), 1);
    // The close button at the window's top right corner closes it.
    engine::Node* close = store->tryGetNodeFromName("menu");
    ASSERT_NE(close, nullptr);
    const engine::Rect box = close->getWorldBoundingBox();
    EXPECT_LE(box.getMaxX(), engine::Director::getInstance()->getWinSize().width);
    tap(close);
    frames(30);
    EXPECT_FALSE(store->isOpen());
}

// Every titled button of every window, in each language: its title lies on
// the button.
class WindowTitleFit : public MenuFixture, public ::testing::WithParamInterface<const char*> {
protected:
    const char* language() const override { return GetParam(); }
};

void collectButtons(engine::Node& node, std::vector<engine::ui::Button*>& out) {
    for (const auto& child : node.getChildren()) {
        if (!child->isVisible()) continue;
        if (auto* button = dynamic_cast<engine::ui::Button*>(child.get())) out.push_back(button);
        collectButtons(*child, out);
    }
}

TEST_P(WindowTitleFit, EveryTitleLiesOnItsButton) {
    buildMenu();
    int titles = 0;
    for (const std::string& id : contract::windows()) {
        SCOPED_TRACE(id);
        modals()->closeAll();
        frames(1);
        if (id == facts::window::kStoreLocation) modals()->sendRequestToModalController(id, "pointer");
        ASSERT_TRUE(modals()->tryOpen(id, dataSetOf(id)));
        frames(1);
        engine::Node* root = CacheModalWindows::getInstance()->getWindow(id)->getNode();
        ASSERT_NE(root, nullptr);
        std::vector<engine::ui::Button*> buttons;
        collectButtons(*root, buttons);
        for (engine::ui::Button* button : buttons) {
            if (button->getTitleText().empty()) continue;
            ++titles;
            const engine::Size s = button->getContentSize();
            const engine::Rect title = button->getTitleBox();
            EXPECT_GE(title.getMinX(), 0.f) << button->getName() << ": " << button->getTitleText();
            EXPECT_LE(title.getMaxX(), s.width) << button->getName() << ": " << button->getTitleText();
            EXPECT_GE(title.getMinY(), 0.f) << button->getName() << ": " << button->getTitleText();
            EXPECT_LE(title.getMaxY(), s.height) << button->getName() << ": " << button->getTitleText();
        }
    }
    EXPECT_GE(titles, 10);
}

INSTANTIATE_TEST_SUITE_P(Languages, WindowTitleFit, ::testing::Values("en", "ru"));

INSTANTIATE_TEST_SUITE_P(Screens, WindowFit,
                         ::testing::Values(engine::Size{1024.f, 768.f}, engine::Size{2048.f, 1536.f},
                                           engine::Size{1152.f, 768.f}, engine::Size{1366.f, 768.f},
                                           engine::Size{1480.f, 768.f}, engine::Size{1536.f, 768.f}));

}  // namespace
