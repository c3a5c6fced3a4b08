/*
 * Covers looking nodes up by dotted path and the errors logged when a lookup or an addChild goes
 * wrong. Several tests parse one small layout, then contrast find and tryFindAs, which miss
 * silently, with findAs, which logs the layout, the path and the expected type. A LogCapture
 * created after the setup collects the lines, so a test can demand certain fragments or no output.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/layout/LayoutLoader.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "support/TestSupport.h"

using namespace engine;
using test_support::LogCapture;

namespace {

const char* kShop = R"(<layout>
  <node name="root">
    <node name="panel">
      <button name="btn_buy"/>
      <text name="title"/>
    </node>
  </node>
</layout>)";

// The second argument is the name that later error messages quote; the markup itself comes from
// kShop. A parse failure is recorded but the node is returned regardless, so callers assert on it
// before use.
std::shared_ptr<Node> loadShop() {
    LayoutResult r = LayoutLoader::parse(kShop, "windows/shop.csb");
    EXPECT_TRUE(r) << r.error;
    return r.node;
}

}  // namespace

TEST(NodeLookup, QuietLookupResolvesPathsAndTheEmptyPathWithoutLogging) {
    auto root = loadShop();
    ASSERT_TRUE(root);
    LogCapture log;
    EXPECT_EQ(root->find(""), root.get());
    EXPECT_EQ(root->find("panel.btn_buy"), root->getChildByName("panel")->getChildByName("btn_buy"));
    EXPECT_EQ(root->find("panel.nothing"), nullptr);
    EXPECT_EQ(root->find("nothing.btn_buy"), nullptr);
    // The node exists but is a Text, so the typed lookup gives null without logging.
    EXPECT_EQ(root->tryFindAs<ui::Button>("panel.title"), nullptr);
    EXPECT_NE(root->tryFindAs<ui::Text>("panel.title"), nullptr);
    EXPECT_TRUE(log.lines().empty());
}

TEST(NodeLookup, TypedLookupNamesLayoutPathAndKindOnceWhenItMisses) {
    struct Case {
        const char* path;
        std::vector<std::string> logged;  // empty: found, nothing logged
    };
    // There are three ways to miss: a node of another type, no node at all, and the empty path,
    // which resolves to the root, a plain node and not a Button.
    const std::vector<Case> cases = {
        {"panel.btn_buy", {}},
        {"panel.title", {"layout 'windows/shop.csb'", "'panel.title'", "is a Text", "expected engine::ui::Button"}},
        {"panel.btn_sell", {"layout 'windows/shop.csb'", "no node 'panel.btn_sell'", "expected engine::ui::Button"}},
        {"", {"layout 'windows/shop.csb'", "node ''", "expected engine::ui::Button"}},
    };
    auto root = loadShop();
    ASSERT_TRUE(root);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        LogCapture log;
        ui::Button* button = root->findAs<ui::Button>(c.path);
        // An empty fragment list means the lookup must succeed, so the two conditions have to
        // agree.
        EXPECT_EQ(button != nullptr, c.logged.empty());
        if (c.logged.empty()) {
            EXPECT_TRUE(log.lines().empty());
            continue;
        }
        // Exactly one line is allowed, so the layout, path and type must all appear in a single
        // message.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_NE(log.find(LogLevel::Error, c.logged), nullptr) << log.lines()[0];
        // Asked again, the same miss is not reported again.
        EXPECT_EQ(root->findAs<ui::Button>(c.path), nullptr);
        EXPECT_EQ(log.lines().size(), 1u);
    }
}

TEST(NodeLookup, ALookupFromInsideALayoutNamesTheLayoutItCameFrom) {
    auto root = loadShop();
    ASSERT_TRUE(root);
    Node* panel = root->find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLayoutName(), "windows/shop.csb");
    LogCapture log;
    // The path is relative to the panel, so the message has to name the starting node as well as
    // the layout.
    EXPECT_EQ(panel->findAs<ui::Text>("btn_buy"), nullptr);
    EXPECT_NE(log.find(LogLevel::Error, {"windows/shop.csb", "'btn_buy' under 'panel'", "is a Button",
                                         "expected engine::ui::Text"}),
              nullptr);

    auto loose = Node::create();
    EXPECT_EQ(loose->getLayoutName(), "");
    // A node created in code has no layout name, and the message says so instead of quoting an
    // empty one.
    EXPECT_EQ(loose->findAs<Node>("x"), nullptr);
    EXPECT_NE(log.find(LogLevel::Error, {"(built in code)", "no node 'x'"}), nullptr);
}

TEST(NodeLookup, AddingANodeThatHasAParentIsLoggedAndLeavesItWhereItWas) {
    auto first = Node::create();
    first->setName("first");
    auto second = Node::create();
    second->setName("second");
    auto child = Node::create();
    child->setName("child");
    first->addChild(child);

    LogCapture log;
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first.get());
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_NE(log.find(LogLevel::Error, {"misuse at Node.cpp", "'child' already has a parent ('first')",
                                         "removeFromParent()"}),
              nullptr);

    // The count stays at 1 because first still holds child from the earlier addChild.
    first->addChild(first);
    EXPECT_EQ(first->getChildrenCount(), 1u);
    EXPECT_NE(log.find(LogLevel::Error, {"'first' cannot be its own child"}), nullptr);

    // The way it is meant to be done.
    log.clear();
    // Detaching first leaves child without a parent, so the next addChild is accepted. The log was
    // cleared just before, so the final check covers these two calls alone.
    child->removeFromParent(false);
    second->addChild(child);
    EXPECT_EQ(child->getParent(), second.get());
    EXPECT_TRUE(log.lines().empty());
}
