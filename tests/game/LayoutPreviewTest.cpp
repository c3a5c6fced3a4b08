// The scenes the layout preview shows, built over the sample pack headless.
#include <gtest/gtest.h>

#include "pack/DataGame.h"
#include "content/Translator.h"
#include "engine/core/Log.h"
#include "engine/director/Director.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "headless/HeadlessBackends.h"
#include "tools/LayoutPreview.h"

namespace {

// Every test gets the headless backends and the sample pack as its search path. TearDown destroys
// the director before it restores the log sink, so anything logged on the way down is still
// swallowed.
class LayoutPreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setSink([](engine::LogLevel, const std::string&) {});
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
    }
    void TearDown() override {
        engine::Director::destroyInstance();
        engine::Log::setSink(nullptr);
    }
    // The preview's one layer.
    engine::Node& layer(engine::Scene& scene) {
        // This has to be EXPECT: the ASSERT macros return without a value, which does not compile
        // in a function returning a reference.
        EXPECT_EQ(scene.getChildrenCount(), 1u);
        return *scene.getChildren().front();
    }
};

TEST_F(LayoutPreviewTest, GameSceneHasTheInterfaceOverTheFrameWithTheLocationInside) {
    DataGame::Instance();
    std::string error;
    auto scene = LayoutPreview::buildScene("game:market", "", error);
    ASSERT_TRUE(scene) << error;
    engine::Node& l = layer(*scene);
    engine::Node* frame = l.getChildByName("frame");
    ASSERT_NE(frame, nullptr);
    // The frame is lifted by the same 80 that is checked below as the interface's height, so a
    // change to one has to be matched in the other.
    EXPECT_EQ(frame->getPosition(), (engine::Vec2{0.f, 80.f}));
    engine::Node* interface = l.getChildByName("interface_root");
    ASSERT_NE(interface, nullptr);
    EXPECT_EQ(interface->getLocalZOrder(), 1);
    EXPECT_EQ(interface->getChildByName("interface")->getContentSize(), (engine::Size{1480.f, 80.f}));
    // The location sits in a layer of the frame's size inside the frame.
    engine::Node* location = nullptr;
    // The layer is recognised by what it is, not by a name: it has the frame's size and a child
    // called market.
    for (const auto& child : frame->getChildren())
        if (child->getContentSize() == frame->getContentSize() && child->getChildByName("market"))
            location = child->getChildByName("market");
    ASSERT_NE(location, nullptr);
    // A missing node fails here as well, since dynamic_cast of a null pointer gives null.
    EXPECT_NE(dynamic_cast<engine::ui::Button*>(location->getChildByName("apple")), nullptr);
}

TEST_F(LayoutPreviewTest, WindowOpensWithTheDataSetTheProgramUsesForIt) {
    DataGame::Instance();
    std::string error;
    // The empty second argument leaves the choice of data set to the preview; the title read below
    // shows which one it took.
    auto scene = LayoutPreview::buildScene("window:ONE_BTN_AND_CLOSE", "", error);
    ASSERT_TRUE(scene) << error;
    engine::Node* title = layer(*scene).getChildByPath("window_root.txt_header");
    auto* text = dynamic_cast<engine::ui::Text*>(title);
    ASSERT_NE(text, nullptr);
    // NO_INET_DATA is the first data set the window is opened with.
    EXPECT_EQ(text->getString(), Translator::getInstance()->t("no_inet_header"));
    // Were the key merely echoed, both sides of the check above would be equal and it would pass.
    // This line makes sure a real translation was found.
    EXPECT_NE(text->getString(), "no_inet_header");

    // The assignment lets go of the first scene, so title and text must not be used from here on.
    // This time the data set is named by the caller.
    scene = LayoutPreview::buildScene("window:BANK", "MODAL_DATA_BANK", error);
    ASSERT_TRUE(scene) << error;
    auto* name = dynamic_cast<engine::ui::Text*>(layer(*scene).getChildByPath("window_root.name_window"));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getString(), "Bank");
}

TEST_F(LayoutPreviewTest, WindowsAreWiredSoTheirListsAndCountersAreFilled) {
    DataGame::Instance();
    std::string error;
    for (const char* window : {"window:STORE_MODAL", "window:INVENTORY_MODAL"}) {
        auto scene = LayoutPreview::buildScene(window, "", error);
        ASSERT_TRUE(scene) << error;
        engine::Node* container = layer(*scene).getChildByPath("window_root.container");
        ASSERT_NE(container, nullptr) << window;
        // Exactly one child is expected, so filling the container twice would fail as surely as
        // not filling it.
        ASSERT_EQ(container->getChildrenCount(), 1u) << window;
        auto* list = dynamic_cast<engine::ui::ListView*>(container->getChildren().front().get());
        ASSERT_NE(list, nullptr) << window;
        // A list that exists but has no items would mean that the window was built without its
        // data reaching it.
        EXPECT_FALSE(list->getItems().empty()) << window;
    }
    auto scene = LayoutPreview::buildScene("window:STORE_LOCATION", "", error);
    ASSERT_TRUE(scene) << error;
    auto* count = dynamic_cast<engine::ui::Text*>(layer(*scene).getChildByPath("window_root.right_panel.txt_count"));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->getString(), "x1");
}

TEST_F(LayoutPreviewTest, RussianLoadingScreenShowsRussianPictureAndTexts) {
    // The language has to be set before the scene is built, because the picture and the texts are
    // chosen during the build.
    engine::Device::setLanguage("ru");
    std::string error;
    auto scene = LayoutPreview::buildScene("scenes/loading.csb", "", error);
    ASSERT_TRUE(scene) << error;
    // The names are looked up one level further down than in the window tests: the layout's own
    // root is the first child of the layer.
    engine::Node& root = *layer(*scene).getChildren().front();
    auto* img = dynamic_cast<engine::Sprite*>(root.getChildByName("img"));
    ASSERT_NE(img, nullptr);
    // Textures are compared by pointer: the cache hands out the one it keeps under this key, so
    // equality means that the sprite uses the Russian file.
    EXPECT_EQ(img->getTexture(), engine::TextureCache::getInstance().getTextureForKey("scenes/loading_ru.png"));
    auto* loading = dynamic_cast<engine::ui::Text*>(root.getChildByPath("hint_panel.txt_loading"));
    ASSERT_NE(loading, nullptr);
    EXPECT_EQ(loading->getString(), "Загрузка...");
}

TEST_F(LayoutPreviewTest, UnknownTargetsAreRefusedWithTheReason) {
    DataGame::Instance();
    struct Case {
        const char* target;
        // Only a fragment of the message, the name that was refused. The wording around it may
        // change without breaking the test.
        const char* reason;
    };
    // One bad name for each form of target: a game location, a window and a bare layout path.
    for (const Case& c : {Case{"game:atlantis", "atlantis"}, Case{"window:NO_SUCH_WINDOW", "NO_SUCH_WINDOW"},
                          Case{"menu/no_such.csb", "menu/no_such.csb"}}) {
        // Declared inside the loop so that the reason left by one case cannot satisfy the search
        // of the next.
        std::string error;
        EXPECT_EQ(LayoutPreview::buildScene(c.target, "", error), nullptr) << c.target;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.target << ": " << error;
    }
}

}  // namespace
