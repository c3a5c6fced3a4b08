// Scripts tap only what the window shows: on a 4:3 screen (frame x 228 to
// 1252 on the screen) `find-next` drags the picture before it taps an
// object that lies off the screen, fails clearly for one no pan can show,
// and `tap-node` taps the shown part of a node or says that it lies off
// the screen. The real game on the sample pack, in process.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameSceneSupport.h"
#include "ScriptHostSupport.h"
#include "game/CInterfaceEqualSprite.h"
#include "tools/Script.h"
#include "tools/ScriptClock.h"
#include "tools/ScriptRunner.h"

using namespace game_test;
using engine::Vec2;

namespace {

class ScriptsOnA4To3Screen : public PackGameTest {
protected:
    void SetUp() override {
        PackGameTest::SetUp();
        useScreen(facts::kScreenShapes[1]);
        ASSERT_NO_FATAL_FAILURE(startGame("harbour"));
        engine::Director::getInstance()->getEventDispatcher().setInputObserver(
            [this](const engine::EventDispatcher::InjectedInput& in) {
                if (!in.isKey && !in.isScroll) phases.push_back(in.phase);
            });
    }
    bool run(const std::string& text) {
        Script script;
        std::string why;
        EXPECT_TRUE(ScriptParser::parse(text, "t.script", script, why)) << why;
        ScriptRunner::Options options;
        options.print = [](const std::string&) {};
        ScriptRunner runner(host, clock, options);
        const bool ok = runner.run(script);
        error = runner.error();
        return ok;
    }
    // The object the panel's first cell lists: the one find-next taps.
    static SpriteView* firstListed() {
        SpriteView* first = nullptr;
        for (const auto& v : view()->getObjectViews())
            if (auto* s = dynamic_cast<SpriteView*>(v.get()); s && s->isActive())
                if (!first || s->getInterfaceEqual()->getNumInGrid() < first->getInterfaceEqual()->getNumInGrid())
                    first = s;
        return first;
    }
    static engine::Rect screen() {
        const engine::Director& d = *engine::Director::getInstance();
        return engine::Rect{d.getVisibleOrigin(), d.getVisibleSize()};
    }
    size_t moves() const { return static_cast<size_t>(std::count(phases.begin(), phases.end(), engine::TouchPhase::Moved)); }

    ScriptClock clock{1'800'000'000};
    DirectorScriptHost host{clock};
    std::vector<engine::TouchPhase> phases;
    std::string error;
};

TEST_F(ScriptsOnA4To3Screen, FindNextDragsAnObjectOffTheScreenIntoViewAndThenTapsIt) {
    SpriteView* target = firstListed();
    ASSERT_NE(target, nullptr);
    engine::Node* button = target->getButton();
    // Near the picture's left edge, clear of the other objects' places.
    button->setPosition({70.f, 330.f});
    ASSERT_LT(button->getWorldBoundingBox().getMaxX(), screen().getMinX());
    const int timeLeft = controller()->getTimeLeft();

    ASSERT_TRUE(run("find-next\nwait 0.2\n")) << error;
    EXPECT_FALSE(button->isVisible()) << "found";
    EXPECT_EQ(controller()->getCountFound(), 1);
    EXPECT_GT(moves(), 0u) << "the picture was dragged first";
    EXPECT_GT(panZoom()->getPositionX(), 0.f) << "to the right, bringing its left edge in";
    EXPECT_EQ(controller()->getTimeLeft(), timeLeft) << "no drag counted as a miss";
}

TEST_F(ScriptsOnA4To3Screen, FindNextSaysSoWhenNoPanCanShowTheObject) {
    SpriteView* target = firstListed();
    ASSERT_NE(target, nullptr);
    // Above the frame, where no position of the picture shows it.
    target->getButton()->setPosition({700.f, 760.f});
    EXPECT_FALSE(run("find-next\n"));
    EXPECT_NE(error.find("t.script:1: find-next: the next object, '" + target->getName() +
                         "', cannot be brought into view on this screen"),
              std::string::npos)
        << error;
    EXPECT_EQ(moves(), 0u);
    EXPECT_EQ(controller()->getCountFound(), 0);
}

TEST_F(ScriptsOnA4To3Screen, TapNodeTapsTheShownPartOfANodeAndRefusesOneOffTheScreen) {
    SpriteView* target = firstListed();
    ASSERT_NE(target, nullptr);
    engine::Node* button = target->getButton();
    const std::string name = target->getName();

    button->setPosition({70.f, 330.f});
    EXPECT_FALSE(run("tap-node " + name + "\n"));
    EXPECT_NE(error.find("the node '" + name + "' lies off the screen"), std::string::npos) << error;
    EXPECT_TRUE(phases.empty()) << "nothing was tapped";

    // Half on the screen: the tap lands on the half that shows.
    const engine::Rect box = button->getWorldBoundingBox();
    button->setPosition(button->getPosition() + Vec2{screen().getMinX() - box.getMidX(), 0.f});
    ASSERT_LT(button->getWorldBoundingBox().getMinX(), screen().getMinX());
    ASSERT_TRUE(run("tap-node " + name + "\nwait 0.2\n")) << error;
    EXPECT_FALSE(button->isVisible()) << "found";
}

}  // namespace
