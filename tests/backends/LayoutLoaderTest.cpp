/*
 * Checks how the layout loader turns XML into a node tree, a timeline or an error message. Good
 * input comes from one fixture layout, whose nodes are compared value by value and which is then
 * run in a scene with touches and timed steps. Bad input comes from inline XML and from a folder
 * of saved files, and must yield a false result whose message names the place of the mistake. The
 * wording of those messages is matched literally, so changing it in the loader means changing the
 * tables here.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>

#include "engine/WidgetTestSupport.h"
#include "engine/layout/LayoutLoader.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "headless/HeadlessBackends.h"

using namespace engine;
using widget_test::LogCapture;

namespace {

class Layouts : public ::testing::Test {
protected:
    void SetUp() override {
        headless::installBackends();
        // LUMIVALE_FIXTURES has to be a string literal, since it is joined to "/widgets" at
        // compile time. Paths such as "layouts/every_kind.csb" in the tests are relative to this
        // folder.
        FileUtils::getInstance().setSearchPaths({LUMIVALE_FIXTURES "/widgets"});
    }
    // Some tests run a scene on the Director; destroying it afterwards keeps that scene out of the
    // next test.
    void TearDown() override { Director::destroyInstance(); }
    template <typename T>
    T* at(Node& root, const char* path) {
        // The path joins child names with dots, as in "panel_menu.bg". A missing node fails both
        // checks below, since dynamic_cast of null is null, and the second message then says
        // "nothing". EXPECT does not end the test, so callers get that null back.
        Node* n = root.getChildByPath(path);
        EXPECT_NE(n, nullptr) << path;
        auto* t = dynamic_cast<T*>(n);
        EXPECT_NE(t, nullptr) << path << " is a " << (n ? n->kindName() : "nothing");
        return t;
    }
};

TEST_F(Layouts, PicturesOfALayoutAreListedOnceInFileOrder) {
    // The expected order is part of the check: vectors compare element by element, so a repeated
    // or moved picture fails.
    EXPECT_EQ(LayoutLoader::picturesOf("layouts/every_kind.csb"),
              (std::vector<std::string>{"pictures/panel.svg", "pictures/star.svg", "pictures/button_normal.svg",
                                        "pictures/button_pressed.svg", "pictures/bar.svg"}));
    EXPECT_TRUE(LayoutLoader::picturesOf("layouts/none.csb").empty());
}

TEST_F(Layouts, EveryNodeKindLoadsWithRealSizes) {
    LayoutResult r = LayoutLoader::load("layouts/every_kind.csb");
    // Stops with the loader's message before r.node is dereferenced.
    ASSERT_TRUE(r) << r.error;
    Node& root = *r.node;
    EXPECT_STREQ(root.kindName(), "Layer");
    EXPECT_EQ(root.getName(), "root");
    EXPECT_EQ(root.getContentSize(), (Size{1480.f, 688.f}));

    auto* bg = at<Sprite>(root, "panel_menu.bg");
    // Content size stays free of scale: the sprite remains 300 x 200 although scales of 2 and 0.5
    // make it cover 600 x 100.
    EXPECT_EQ(bg->getContentSize(), (Size{300.f, 200.f}));
    EXPECT_EQ(bg->getScaleX(), 2.f);
    EXPECT_EQ(bg->getScaleY(), 0.5f);
    EXPECT_EQ(bg->getPosition(), (Vec2{740.f, 50.f}));

    auto* txt = at<ui::Text>(root, "panel_menu.txt");
    EXPECT_EQ(txt->getString(), "Загрузка...");
    // The length counts characters, not bytes: eight Cyrillic letters and three dots make 11,
    // where UTF-8 takes 8 * 2 + 3 = 19 bytes.
    EXPECT_EQ(txt->getStringLength(), 11u);
    EXPECT_GT(txt->getContentSize().width, 100.f);
    EXPECT_TRUE(txt->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(txt->getTextColor(), (Color4B{0, 20, 0, 255}));

    auto* img = at<ui::ImageView>(root, "img");
    EXPECT_EQ(img->getContentSize(), (Size{30.f, 30.f}));
    EXPECT_EQ(img->getRotation(), 45.f);
    EXPECT_EQ(img->getOpacity(), 128);
    EXPECT_EQ(img->getColor(), (Color3B{255, 0, 0}));

    auto* store = at<ui::Button>(root, "button_store");
    EXPECT_EQ(store->getContentSize(), (Size{120.f, 50.f}));
    EXPECT_EQ(store->getLocalZOrder(), 10);
    EXPECT_EQ(store->getTitleText(), "Store");
    EXPECT_EQ(store->getTitleFontName(), "Arial Bold");
    EXPECT_EQ(store->getTitleFontSize(), 24.f);
    EXPECT_EQ(store->getPressedFile(), "pictures/button_pressed.svg");
    // LoadedButtonShowsItsPressedPictureWhileHeld uses this same button and needs it to have a
    // pressed picture but no disabled one.
    EXPECT_EQ(store->getDisabledFile(), "");
    EXPECT_TRUE(store->isTouchEnabled());

    auto* exitBtn = at<ui::Button>(root, "exit");
    EXPECT_EQ(exitBtn->getContentSize(), (Size{60.f, 60.f}));
    EXPECT_EQ(exitBtn->getAnchorPoint(), Vec2::ZERO);
    EXPECT_FALSE(exitBtn->isTouchEnabled());

    auto* caption = at<Label>(root, "caption");
    EXPECT_GT(caption->getContentSize().width, 50.f);
    EXPECT_EQ(caption->getHorizontalAlignment(), TextHAlignment::CENTER);

    auto* area = at<ui::Text>(root, "scroll_txt");
    // The counterpart of panel_menu.txt, where the flag is true: this text has the fixed box of
    // 150 x 90.
    EXPECT_FALSE(area->isIgnoreContentAdaptWithSize());
    EXPECT_EQ(area->getContentSize(), (Size{150.f, 90.f}));
    EXPECT_FALSE(area->isVisible());

    auto* scroll = at<ui::ScrollView>(root, "scroll");
    EXPECT_EQ(scroll->getContentSize(), (Size{200.f, 100.f}));
    // The inner container is 1000 high behind a view of 100, which leaves 900 to scroll.
    EXPECT_EQ(scroll->getInnerContainerSize(), (Size{200.f, 1000.f}));
    EXPECT_TRUE(scroll->isClippingEnabled());
    EXPECT_TRUE(scroll->isBounceEnabled());
    EXPECT_EQ(scroll->getDirection(), ui::ScrollView::Direction::VERTICAL);
    // The path names the scroll view and then the text, yet the text's parent is the inner
    // container: path lookup has to see through that extra level.
    EXPECT_EQ(at<ui::Text>(root, "scroll.txt")->getParent(), scroll->getInnerContainer());

    auto* list = at<ui::ListView>(root, "list");
    // Ends the test on a wrong count, because item 1 is dereferenced next.
    ASSERT_EQ(list->getItems().size(), 3u);
    EXPECT_EQ(list->getItem(1)->getName(), "panel");
    EXPECT_EQ(list->getItem(1)->getPosition(), (Vec2{60.f, 25.f}));
    EXPECT_EQ(list->getDirection(), ui::ScrollView::Direction::HORIZONTAL);
    EXPECT_FALSE(list->isScrollBarEnabled());

    auto* bar = at<ui::LoadingBar>(root, "loading_frame.loading_bar");
    EXPECT_EQ(bar->getPercent(), 35.f);
    EXPECT_EQ(bar->getContentSize(), (Size{200.f, 20.f}));

    EXPECT_EQ(root.getChildByName("clock")->getTag(), 7);
    auto* shade = at<LayerColor>(root, "shade");
    EXPECT_EQ(shade->getOpacity(), 128);
    EXPECT_EQ(shade->getContentSize(), (Size{100.f, 50.f}));

    ASSERT_NE(r.timeline, nullptr);
    EXPECT_EQ(r.timeline->tracks.size(), 3u);
    // Counted in frames; FixtureTimelinePlaysOnTheLoadedRoot takes 15 + 45 = 60 steps to reach
    // this end.
    EXPECT_EQ(r.timeline->duration, 60);
}

TEST_F(Layouts, LoadedButtonShowsItsPressedPictureWhileHeld) {
    auto scene = widget_test::runScene();
    auto root = LayoutLoader::createNode("layouts/every_kind.csb");
    ASSERT_NE(root, nullptr);
    // The button has to be in the running scene before the touches below can reach it.
    scene->addChild(root);
    // The unchecked cast rests on EveryNodeKindLoadsWithRealSizes, which finds a ui::Button under
    // this name.
    auto* store = static_cast<ui::Button*>(root->getChildByName("button_store"));
    // Kept as a pointer so that the checks after release and after disabling compare the texture
    // object itself, not just its key.
    const Texture2D* normal = store->getCurrentTexture();
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->getKey(), "pictures/button_normal.svg");
    // The point must lie inside the 120 x 50 button, so moving button_store in the fixture means
    // changing it here and in the Ended touch.
    widget_test::touch(TouchPhase::Began, 200.f, 300.f);
    ASSERT_NE(store->getCurrentTexture(), nullptr);
    EXPECT_EQ(store->getCurrentTexture()->getKey(), "pictures/button_pressed.svg");
    widget_test::touch(TouchPhase::Ended, 200.f, 300.f);
    EXPECT_EQ(store->getCurrentTexture(), normal);
    // No disabled picture: a disabled button keeps showing the normal one.
    store->setEnabled(false);
    EXPECT_EQ(store->getCurrentTexture(), normal);
}

TEST_F(Layouts, ErrorsNameTheFileTheNodePathAndTheAttribute) {
    // Node paths in the messages join names with dots: text t inside b inside a is 'a.b.t'. A node
    // without a name appears as its kind, as in 'a.<sprite>', and an unknown kind is reported
    // against its parent, here 'a'. Some entries leave out the start of the message, which works
    // because the loop searches for the expected text anywhere in it.
    struct Case {
        const char* xml;
        const char* expected;
    } cases[] = {
        {R"(<layout><node name="a"><widget name="b"/></node></layout>)",
         "bad.csb: node 'a': unknown node kind <widget>"},
        {R"(<layout><node name="a"><sprite name="b" colour="1 2 3"/></node></layout>)",
         "bad.csb: node 'a.b': unknown attribute 'colour' for <sprite>"},
        {R"(<layout><node name="a"><node name="b"><text name="t" font-size="big"/></node></node></layout>)",
         "bad.csb: node 'a.b.t': attribute 'font-size': 'big' is not a number"},
        {R"(<layout><node name="a" pos="10"/></layout>)", "bad.csb: node 'a': attribute 'pos': '10' needs 2 numbers"},
        {R"(<layout><node name="a"><button name="ok" normal="pictures/none.png"/></node></layout>)",
         "bad.csb: node 'a.ok': attribute 'normal': picture 'pictures/none.png' cannot be loaded"},
        {R"(<layout><node name="a"><sprite picture="pictures/none.png"/></node></layout>)",
         "bad.csb: node 'a.<sprite>': attribute 'picture': picture 'pictures/none.png' cannot be loaded"},
        {R"(<layout><node name="a" color="255 0 300"/></layout>)",
         "bad.csb: node 'a': attribute 'color': '255 0 300' needs whole numbers from 0 to 255"},
        {R"(<layout><node name="a" visible="maybe"/></layout>)",
         "bad.csb: node 'a': attribute 'visible': 'maybe' is not true or false"},
        {R"(<layout><list name="l" direction="diagonal"/></layout>)",
         "bad.csb: node 'l': attribute 'direction': 'diagonal' is not one of horizontal, vertical"},
        {R"(<layout><node name="a"></layout>)", "bad.csb: not well-formed XML at line 1"},
        {R"(<scene><node/></scene>)", "bad.csb: the root element must be <layout>"},
        {R"(<layout><node name="a"/><timeline><track node="b" property="scale"/></timeline></layout>)",
         "bad.csb: node '<track node='b'>': attribute 'node': no node 'b' in the layout"},
        {R"(<layout><node name="a"/><timeline><track node="" property="size"/></timeline></layout>)",
         "attribute 'property': 'size' is not one of position, scale, rotation, opacity, visible"},
        {R"(<layout><node name="a"/><timeline><track node="" property="opacity"><key frame="5" value="1"/><key frame="2" value="3"/></track></timeline></layout>)",
         "attribute 'frame': key frames must ascend"},
    };
    for (const auto& c : cases) {
        // parse() takes the XML itself; the second argument is the file name that the messages
        // begin with.
        LayoutResult r = LayoutLoader::parse(c.xml, "bad.csb");
        EXPECT_FALSE(r) << c.xml;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error << "\nwanted: " << c.expected;
    }
}

// Numbers that from_chars reads but no layout can mean: infinities, NaN,
// and whole numbers beyond int (converting those is undefined). Each is
// refused naming the file, the node path and the attribute.
TEST_F(Layouts, NonFiniteAndOutOfRangeNumbersAreRefusedByName) {
    // The largest int is 2147483647, so a z of 2147483648 is the first whole number refused.
    // Opacity shows which rule answers: "nan" is reported as not finite, while "1e20" is finite
    // and gets the 0 to 255 message instead of the one about the whole-number range. For
    // attributes with two numbers the message quotes the full value, so one bad half gives 'nan
    // 10'.
    struct Case {
        const char* xml;
        const char* expected;
    } cases[] = {
        {R"(<layout><node name="a"><sprite name="s" pos="nan 10"/></node></layout>)",
         "bad.csb: node 'a.s': attribute 'pos': 'nan 10' is not a finite number"},
        {R"(<layout><node name="a" size="inf 20"/></layout>)",
         "bad.csb: node 'a': attribute 'size': 'inf 20' is not a finite number"},
        {R"(<layout><node name="a" scale="1 -infinity"/></layout>)",
         "bad.csb: node 'a': attribute 'scale': '1 -infinity' is not a finite number"},
        {R"(<layout><node name="a" rotation="NaN"/></layout>)",
         "bad.csb: node 'a': attribute 'rotation': 'NaN' is not a finite number"},
        {R"(<layout><node name="a" anchor="0.5 inf"/></layout>)",
         "bad.csb: node 'a': attribute 'anchor': '0.5 inf' is not a finite number"},
        {R"(<layout><node name="a"><node name="b" z="3e9"/></node></layout>)",
         "bad.csb: node 'a.b': attribute 'z': '3e9' is out of the whole-number range"},
        {R"(<layout><node name="a" z="2147483648"/></layout>)",
         "bad.csb: node 'a': attribute 'z': '2147483648' is out of the whole-number range"},
        {R"(<layout><node name="a" tag="-1e10"/></layout>)",
         "bad.csb: node 'a': attribute 'tag': '-1e10' is out of the whole-number range"},
        {R"(<layout><node name="a" opacity="nan"/></layout>)",
         "bad.csb: node 'a': attribute 'opacity': 'nan' is not a finite number"},
        {R"(<layout><node name="a" opacity="1e20"/></layout>)",
         "bad.csb: node 'a': attribute 'opacity': '1e20' needs whole numbers from 0 to 255"},
        {R"(<layout><node name="a"><text name="t" text="x" font-size="nan"/></node></layout>)",
         "bad.csb: node 'a.t': attribute 'font-size': 'nan' is not a finite number"},
        {R"(<layout><node name="a"/><timeline fps="inf"/></layout>)",
         "bad.csb: node '<timeline>': attribute 'fps': 'inf' is not a finite number"},
        {R"(<layout><node name="a"/><timeline><track node="" property="rotation"><key frame="1e12" value="0"/></track></timeline></layout>)",
         "attribute 'frame': '1e12' is out of the whole-number range"},
        {R"(<layout><node name="a"/><timeline><track node="" property="position"><key frame="1" value="0 nan"/></track></timeline></layout>)",
         "attribute 'value': '0 nan' is not a finite number"},
    };
    for (const auto& c : cases) {
        LayoutResult r = LayoutLoader::parse(c.xml, "bad.csb");
        EXPECT_FALSE(r) << c.xml;
        EXPECT_NE(r.error.find(c.expected), std::string::npos) << "got: " << r.error << "\nwanted: " << c.expected;
    }
    // The limits themselves are whole numbers a layout may use.
    LayoutResult edge = LayoutLoader::parse(R"(<layout><node name="a" z="-2147483648" tag="2147483520"/></layout>)", "edge.csb");
    ASSERT_TRUE(edge) << edge.error;
    // The lower limit is -2^31, a power of two, which floating point holds exactly.
    EXPECT_EQ(edge.node->getLocalZOrder(), std::numeric_limits<int>::min());
    // 2147483520 is 2^31 - 128, the largest 32-bit float below 2^31; as a float, 2147483647 would
    // round up to 2147483648, which is out of range.
    EXPECT_EQ(edge.node->getTag(), 2147483520);
}

// The fuzzing regressions: every file there is a layout with a number the
// loader once turned into undefined behaviour; each must now be refused
// with the attribute named (the sanitizer build runs this too).
TEST_F(Layouts, FuzzRegressionsAreRefusedNamingTheAttribute) {
    const std::filesystem::path corpus = LUMIVALE_FIXTURES "/../fuzz/layout_corpus";
    // Counts the files so that an empty folder fails at the end instead of passing with nothing
    // checked.
    int seen = 0;
    // Each entry is handled as a layout that must be refused, so a note or a valid layout put in
    // this folder fails the test. A missing folder makes the iterator throw, which also fails it.
    for (const auto& entry : std::filesystem::directory_iterator(corpus)) {
        // Binary mode hands the saved bytes to the parser without newline translation.
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being read as a
        // function declaration.
        const std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string name = entry.path().filename().string();
        LayoutResult r = LayoutLoader::parse(xml, name);
        EXPECT_FALSE(r) << name;
        // rfind with position 0 can match only at the very start, so this asks that the message
        // begin with the file name and a node, for example "x: node '".
        EXPECT_EQ(r.error.rfind(name + ": node '", 0), 0u) << r.error;
        EXPECT_NE(r.error.find("attribute '"), std::string::npos) << r.error;
        ++seen;
    }
    EXPECT_GT(seen, 0) << "no regression files in " << corpus;
}

TEST_F(Layouts, MissingFileIsAnErrorNamingItAndNoCrash) {
    LayoutResult r = LayoutLoader::load("menu/menu.csb");
    EXPECT_FALSE(r);
    EXPECT_NE(r.error.find("layout 'menu/menu.csb' cannot be read"), std::string::npos) << r.error;
    // Opened after load(), so the two errors counted below come from createNode() and
    // createTimeline(), one from each; both return null rather than a result with an error.
    LogCapture log;
    EXPECT_EQ(LayoutLoader::createNode("menu/menu.csb"), nullptr);
    EXPECT_EQ(LayoutLoader::createTimeline("menu/menu.csb"), nullptr);
    EXPECT_EQ(log.count("LayoutLoader: layout 'menu/menu.csb' cannot be read", LogLevel::Error), 2u);
}

TEST_F(Layouts, FixtureTimelinePlaysOnTheLoadedRoot) {
    auto scene = widget_test::runScene();
    auto root = LayoutLoader::createNode("layouts/every_kind.csb");
    ASSERT_NE(root, nullptr);
    scene->addChild(root);
    // This reads the layout a second time, apart from the tree already in the scene; running the
    // timeline on root is what ties the two together.
    auto timeline = LayoutLoader::createTimeline("layouts/every_kind.csb");
    ASSERT_NE(timeline, nullptr);
    Node* clock = root->getChildByName("clock_animation");
    root->runAction(timeline);
    // Starts at frame 0 without looping, which is why no action is left running at the end.
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_TRUE(clock->isVisible());
    // Fifteen steps of 1/60 second reach frame 15, a quarter of the 60 frames.
    for (int i = 0; i < 15; ++i) Director::getInstance()->step(1.f / 60.f);
    EXPECT_NEAR(clock->getScale(), 1.5f, 1e-3f);
    // 191 is three quarters of full opacity, 255 * 0.75 = 191.25, with 1 allowed for rounding.
    EXPECT_NEAR(root->getChildByPath("clock.text")->getOpacity(), 191, 1);
    // Another 45 steps make 60 in all, so the checks below see the state at the last frame.
    for (int i = 0; i < 45; ++i) Director::getInstance()->step(1.f / 60.f);
    EXPECT_NEAR(clock->getScale(), 1.f, 1e-3f);
    EXPECT_FALSE(clock->isVisible());
    EXPECT_EQ(root->getNumberOfRunningActions(), 0u);
}

}  // namespace
