#include <gtest/gtest.h>

#include <vector>

#include "engine/WidgetTestSupport.h"
#include "engine/render/RenderQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"

using namespace engine;
using namespace engine::ui;
using widget_test::tap;
using widget_test::touch;
using TT = Widget::TouchEventType;

namespace {

class Lists : public ::testing::Test {
protected:
    void SetUp() override { scene = widget_test::runScene(); }
    void TearDown() override { Director::destroyInstance(); }

    // A horizontal list at (100, 100), 600 x 300, holding `panels` pairs of
    // (spacer 40 wide, panel 200 wide with a button in its middle), as the
    // menu builds it.
    ListView::Ptr menuLikeList(int panels) {
        auto list = ListView::create();
        list->setDirection(ScrollView::Direction::HORIZONTAL);
        list->setBounceEnabled(true);
        list->setScrollBarEnabled(false);
        list->setClippingEnabled(true);
        list->setContentSize({600.f, 300.f});
        list->setPosition(100.f, 100.f);
        for (int i = 0; i < panels; ++i) {
            auto spacer = Widget::create();
            spacer->setContentSize({40.f, 300.f});
            list->pushBackCustomItem(spacer);
            auto panel = Node::create();
            panel->setContentSize({200.f, 250.f});
            auto b = Button::create();
            b->setContentSize({100.f, 80.f});
            b->setPosition(100.f, 125.f);
            b->setName("play");
            panel->addChild(b);
            list->pushBackCustomItem(panel);
        }
        scene->addChild(list);
        return list;
    }
    std::shared_ptr<Scene> scene;
};

TEST_F(Lists, ItemsAreLaidOutInOrder) {
    auto list = menuLikeList(3);
    ASSERT_EQ(list->getItems().size(), 6u);
    EXPECT_EQ(list->getInnerContainerSize(), (Size{720.f, 300.f}));
    // Spacers anchored in the middle, panels at the bottom-left; centred vertically.
    EXPECT_EQ(list->getItem(0)->getPosition(), (Vec2{20.f, 150.f}));
    EXPECT_EQ(list->getItem(1)->getPosition(), (Vec2{40.f, 25.f}));
    EXPECT_EQ(list->getItem(3)->getPosition(), (Vec2{280.f, 25.f}));
    EXPECT_EQ(list->getItem(5)->getBoundingBox().getMaxX(), 720.f);
    EXPECT_EQ(list->getIndex(list->getItem(4)), 4);
    EXPECT_EQ(list->getIndex(scene.get()), -1);
}

TEST_F(Lists, ReleasingOnAnItemEndsASelectionWithItsIndex) {
    auto list = menuLikeList(3);
    std::vector<std::pair<ListView::EventType, long>> events;
    list->addEventListener([&](Node* sender, ListView::EventType t) {
        events.emplace_back(t, static_cast<ListView*>(sender)->getCurSelectedIndex());
    });
    int played = 0;
    auto* play = static_cast<Button*>(list->getItem(3)->getChildByName("play"));
    play->addTouchEventListener([&](Node*, TT t) { played += t == TT::ENDED; });

    // Second panel's button: world x = 100 + 280 + 100 = 480, y = 100 + 25 + 125 = 250.
    tap(480.f, 250.f);
    EXPECT_EQ(played, 1);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0], std::make_pair(ListView::EventType::ON_SELECTED_ITEM_START, 3L));
    EXPECT_EQ(events[1], std::make_pair(ListView::EventType::ON_SELECTED_ITEM_END, 3L));

    // A spacer counts as an item too (the list's own touch, no widget inside).
    events.clear();
    tap(100.f + 250.f, 200.f);
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].second, 2L);
}

TEST_F(Lists, DraggingScrollsCancelsTheButtonAndSelectsNothing) {
    auto list = menuLikeList(3);
    int ends = 0;
    list->addEventListener([&](Node*, ListView::EventType t) { ends += t == ListView::EventType::ON_SELECTED_ITEM_END; });
    std::vector<TT> button;
    auto* play = static_cast<Button*>(list->getItem(3)->getChildByName("play"));
    play->addTouchEventListener([&](Node*, TT t) { button.push_back(t); });

    touch(TouchPhase::Began, 480.f, 250.f);
    touch(TouchPhase::Moved, 475.f, 250.f);  // below the drag threshold
    EXPECT_EQ(list->getInnerContainerPosition().x, 0.f);
    touch(TouchPhase::Moved, 440.f, 250.f);
    touch(TouchPhase::Moved, 420.f, 250.f);
    EXPECT_TRUE(list->isDragging());
    // The move that starts the drag already scrolls: 475 -> 440 -> 420.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -55.f);
    touch(TouchPhase::Ended, 420.f, 250.f);
    EXPECT_EQ(button, (std::vector<TT>{TT::BEGAN, TT::MOVED, TT::MOVED, TT::CANCELED}));
    EXPECT_EQ(ends, 0);
    EXPECT_FALSE(list->isDragging());

    // Dragging far past the end bounces back into range.
    touch(TouchPhase::Began, 300.f, 200.f);
    touch(TouchPhase::Moved, 100.f, 200.f);
    touch(TouchPhase::Moved, -300.f, 200.f);
    touch(TouchPhase::Ended, -300.f, 200.f);
    for (int i = 0; i < 30; ++i) Director::getInstance()->step(1.f / 60.f);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -120.f);
}

// A panel that redraws itself when its button is released (an unblocked
// location turning playable) removes that button from inside its callback.
// The release still ends the selection on that panel, and the list keeps
// answering later fingers.
TEST_F(Lists, AButtonRemovedByItsOwnReleaseStillEndsTheSelection) {
    auto list = menuLikeList(3);
    std::vector<long> ends;
    list->addEventListener([&](Node* s, ListView::EventType t) {
        if (t == ListView::EventType::ON_SELECTED_ITEM_END) ends.push_back(static_cast<ListView*>(s)->getCurSelectedIndex());
    });
    Node* panel = list->getItem(3);
    auto* play = static_cast<Button*>(panel->getChildByName("play"));
    play->addTouchEventListener([panel](Node*, TT t) {
        if (t == TT::ENDED) panel->removeAllChildren();
    });
    tap(480.f, 250.f, 4);
    EXPECT_EQ(panel->getChildrenCount(), 0u);
    EXPECT_EQ(ends, (std::vector<long>{3}));

    // Another finger (a new id) scrolls the list and selects as before.
    touch(TouchPhase::Began, 600.f, 200.f, 9);
    touch(TouchPhase::Moved, 560.f, 200.f, 9);
    touch(TouchPhase::Moved, 500.f, 200.f, 9);
    touch(TouchPhase::Ended, 500.f, 200.f, 9);
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, -100.f);
    tap(150.f, 200.f, 11);  // item 0's spacer now starts 100 units off the view: item 1 lies here
    EXPECT_EQ(ends, (std::vector<long>{3, 1}));
}

TEST_F(Lists, WithoutBounceTheContainerStaysInRange) {
    auto list = menuLikeList(3);
    list->setBounceEnabled(false);
    touch(TouchPhase::Began, 300.f, 200.f);
    touch(TouchPhase::Moved, 400.f, 200.f);
    touch(TouchPhase::Moved, 600.f, 200.f);
    EXPECT_EQ(list->getInnerContainerPosition().x, 0.f);
    touch(TouchPhase::Moved, -200.f, 200.f);
    EXPECT_EQ(list->getInnerContainerPosition().x, -120.f);
    touch(TouchPhase::Ended, -200.f, 200.f);
}

TEST_F(Lists, JumpToItemWithZeroAnchorsPutsItAtTheStart) {
    auto list = menuLikeList(6);  // 1440 wide in a 600 view
    struct Case {
        size_t index;
        float x;
    } cases[] = {{0, 0.f}, {1, -40.f}, {3, -280.f}, {11, -840.f}, {10, -840.f}};
    for (const auto& c : cases) {
        list->jumpToItem(c.index, Vec2::ZERO, Vec2::ZERO);
        EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, c.x) << c.index;
    }
    // Middle anchors centre the item in the view.
    list->jumpToItem(5, Vec2{0.5f, 0.5f}, Vec2{0.5f, 0.5f});
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().x, 300.f - (520.f + 100.f));
    // After a jump, a tap lands on what is shown there.
    long selected = -1;
    list->addEventListener([&](Node* s, ListView::EventType t) {
        if (t == ListView::EventType::ON_SELECTED_ITEM_END) selected = static_cast<ListView*>(s)->getCurSelectedIndex();
    });
    list->jumpToItem(7, Vec2::ZERO, Vec2::ZERO);
    tap(100.f + 100.f, 250.f);  // the first 200 units of the view show item 7
    EXPECT_EQ(selected, 7);
}

TEST_F(Lists, ClippingHidesAndDisablesContentOutsideTheView) {
    auto list = menuLikeList(6);
    // Item 7's button sits at container x 100 + 3*240 + 40 = 860, outside the 600 view.
    auto* hidden = static_cast<Button*>(list->getItem(7)->getChildByName("play"));
    EXPECT_FALSE(hidden->hitTest({100.f + 860.f, 250.f}));
    list->setClippingEnabled(false);
    EXPECT_TRUE(hidden->hitTest({100.f + 860.f, 250.f}));

    RenderQueue q;
    q.build(*list);
    EXPECT_EQ(std::count_if(q.commands().begin(), q.commands().end(),
                            [](const RenderCommand& c) { return c.type == RenderCommandType::PushClip; }),
              0);
    list->setClippingEnabled(true);
    q.clear();
    q.build(*list);
    ASSERT_GE(q.commands().size(), 2u);
    EXPECT_EQ(q.commands().front().type, RenderCommandType::PushClip);
    EXPECT_EQ(q.commands().front().clip, (Rect{100.f, 100.f, 600.f, 300.f}));
    EXPECT_EQ(q.commands().back().type, RenderCommandType::PopClip);
}

TEST_F(Lists, VerticalScrollViewKeepsChildrenInItsContainer) {
    auto sv = ScrollView::create();
    sv->setDirection(ScrollView::Direction::VERTICAL);
    sv->setContentSize({200.f, 100.f});
    sv->setInnerContainerSize({200.f, 1000.f});
    sv->setPosition(500.f, 300.f);
    scene->addChild(sv);
    auto txt = Node::create();
    sv->addChild(txt, 0, "txt");
    EXPECT_EQ(txt->getParent(), sv->getInnerContainer());
    EXPECT_EQ(sv->getChildByName("txt"), txt.get());
    EXPECT_EQ(sv->getChildByPath("txt"), txt.get());
    // Starts showing the top of the content.
    EXPECT_EQ(sv->getInnerContainerPosition().y, -900.f);
    touch(TouchPhase::Began, 600.f, 320.f);
    touch(TouchPhase::Moved, 600.f, 345.f);
    touch(TouchPhase::Moved, 600.f, 370.f);
    touch(TouchPhase::Ended, 600.f, 370.f);
    EXPECT_FLOAT_EQ(sv->getInnerContainerPosition().y, -850.f);
    EXPECT_EQ(sv->getInnerContainerPosition().x, 0.f);
    sv->jumpToBottom();
    EXPECT_EQ(sv->getInnerContainerPosition().y, 0.f);
    // Resizing keeps the top of the content at the top of the view,
    // whichever size comes first.
    auto other = ScrollView::create();
    other->setInnerContainerSize({200.f, 1000.f});
    other->setContentSize({200.f, 100.f});
    EXPECT_EQ(other->getInnerContainerPosition().y, -900.f);
    other->setContentSize({200.f, 300.f});
    EXPECT_EQ(other->getInnerContainerPosition().y, -700.f);
    sv->removeAllChildren();
    EXPECT_EQ(sv->getChildByName("txt"), nullptr);
    EXPECT_NE(sv->getInnerContainer(), nullptr);
}

}  // namespace
