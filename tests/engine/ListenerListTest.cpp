/*
 * Exercises a listener list that is changed while it is being walked: by removal, clearing,
 * adding, a nested walk or the death of a listener. make() creates a named listener, keeps it
 * alive in owned and registers it. walk() has each listener append its name to the shared journal
 * and then run its hook, which is where a test alters the list mid-walk. Comparing the journal
 * with the expected names shows who was told and in what order.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ListenerList.h"
#include "support/TestSupport.h"

namespace {

struct Journal;

struct Listener {
    Listener(Journal* journal, std::string name) : journal(journal), name(std::move(name)) {}
    void onEvent();
    Journal* journal;
    std::string name;
    std::function<void()> hook;
};

struct Journal {
    std::vector<std::string> calls;
};

void Listener::onEvent() {
    journal->calls.push_back(name);
    // The hook is taken out before it is called, so it fires once. In the removal cases a second
    // walk can reach b again without repeating the removal.
    if (auto h = std::exchange(hook, nullptr)) h();
}

class ListenerListTest : public ::testing::Test {
public:
    std::shared_ptr<Listener> make(const std::string& name) {
        auto l = std::make_shared<Listener>(&journal, name);
        owned.push_back(l);
        list.add(l);
        return l;
    }
    void walk() {
        list.forEach([](Listener& l) { l.onEvent(); });
    }
    using Calls = std::vector<std::string>;

    Journal journal;
    // Holds the strong references in order of registration, so owned[1] is the second listener
    // made. Resetting a slot is how a test ends a listener's life while it is still registered.
    std::vector<std::shared_ptr<Listener>> owned;
    engine::ListenerList<Listener> list;
};

}  // namespace

// Whoever is removed during a walk, every other listener of the walk's start
// is told exactly once, in order; one removed before its turn is not told.
TEST_F(ListenerListTest, RemovalsDuringAWalkNeitherSkipNorRepeatTheOthers) {
    struct Case {
        const char* what;
        std::function<void(ListenerListTest&)> removeDuringB;
        Calls firstWalk;
        Calls secondWalk;
    };
    const std::vector<Case> cases = {
        {"itself", [](ListenerListTest& t) { t.list.remove(t.owned[1]); }, {"a", "b", "c", "d"}, {"a", "c", "d"}},
        {"an earlier one", [](ListenerListTest& t) { t.list.remove(t.owned[0]); }, {"a", "b", "c", "d"},
         {"b", "c", "d"}},
        {"itself and an earlier one",
         [](ListenerListTest& t) {
             // One removal passes the shared pointer and the next a raw one, so both forms are
             // covered.
             t.list.remove(t.owned[0]);
             t.list.remove(t.owned[1].get());
         },
         {"a", "b", "c", "d"}, {"c", "d"}},
        {"a later one", [](ListenerListTest& t) { t.list.remove(t.owned[2]); }, {"a", "b", "d"}, {"a", "b", "d"}},
        {"everyone", [](ListenerListTest& t) { t.list.clear(); }, {"a", "b"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        journal.calls.clear();
        // owned must be emptied for each case too, or owned[1] would still be the previous case's
        // b.
        owned.clear();
        list.clear();
        for (const char* name : {"a", "b", "c", "d"}) make(name);
        owned[1]->hook = [this, &c] { c.removeDuringB(*this); };
        walk();
        EXPECT_EQ(journal.calls, c.firstWalk);
        journal.calls.clear();
        walk();
        EXPECT_EQ(journal.calls, c.secondWalk);
        EXPECT_EQ(list.size(), c.secondWalk.size());
    }
}

TEST_F(ListenerListTest, ListenersAddedDuringAWalkAreToldOnceAfterTheOthers) {
    make("a");
    auto b = make("b");
    make("c");
    b->hook = [this] {
        // Enough to move the storage while the walk holds an index into it.
        for (int i = 0; i < 40; ++i) make("late" + std::to_string(i));
    };
    walk();
    // 3 listeners from the start plus 40 late ones. late0 comes fourth, so additions made during
    // b's turn wait until c has been told.
    ASSERT_EQ(journal.calls.size(), 43u);
    EXPECT_EQ((Calls{journal.calls.begin(), journal.calls.begin() + 4}), (Calls{"a", "b", "c", "late0"}));
    EXPECT_EQ(journal.calls.back(), "late39");
}

TEST_F(ListenerListTest, NestedWalksKeepTheOuterWalkWhole) {
    auto a = make("a");
    make("b");
    make("c");
    // With a removed, the inner walk tells b and c, then the outer one resumes and tells them
    // again, giving a, b, c, b, c.
    a->hook = [this] {
        list.remove(owned[0]);
        walk();  // b, c
    };
    walk();
    EXPECT_EQ(journal.calls, (Calls{"a", "b", "c", "b", "c"}));
}

TEST_F(ListenerListTest, GoneListenersAreSkippedAndDropped) {
    make("a");
    make("b");
    make("c");
    owned[0]->hook = [this] { owned[2].reset(); };  // dies before its turn
    owned[1].reset();
    walk();
    EXPECT_EQ(journal.calls, (Calls{"a"}));
    // b died before the walk and c during it, so by its end only a still counts.
    EXPECT_EQ(list.size(), 1u);
    EXPECT_FALSE(list.empty());
}

TEST_F(ListenerListTest, RegisteringTwiceIsLoggedAndIgnored) {
    test_support::LogCapture log;
    auto a = make("a");
    // make() has already registered a, so this is the second attempt; the walk below must still
    // tell it once.
    EXPECT_FALSE(list.add(a));
    EXPECT_FALSE(list.add(nullptr));
    walk();
    EXPECT_EQ(journal.calls, (Calls{"a"}));
    EXPECT_NE(log.find(engine::LogLevel::Error, {"misuse at ListenerList.h", "already registered", "once"}), nullptr);
    EXPECT_NE(log.find(engine::LogLevel::Error, {"null listener"}), nullptr);
}
