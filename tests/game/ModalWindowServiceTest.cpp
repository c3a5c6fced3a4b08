/*
 * Drives the real window service through whole cycles of queueing, opening, changing and closing
 * windows, and checks the result in the node tree, the recorded sounds and a journal of events.
 * The small recorder classes append to one shared vector when a hook calls them, so a single
 * comparison shows both which hooks ran and in what order. Many tests close and reopen a window,
 * because that separates standing content, which returns at later openings, from pending changes,
 * which are used up by one. Windows are looked up through the cache singleton, while requests go
 * through the service that the fixture builds.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModalTestSupport.h"
#include "engine/scene/Sprite.h"
#include "core/CallbackBtnData.h"
#include "core/ICbOnOpenWindow.h"
#include "windows/IListenerModal.h"
#include "windows/IModalController.h"

using namespace modaltest;

namespace {
// Everything the tests watch happening, in order.
using Journal = std::vector<std::string>;

// Handed over with a queued request and called once that request's window has opened, after the
// window's listeners have been told.
class Callback final : public ICbOnOpenWindow {
public:
    Callback(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void onOpen() override { j_.push_back("callback " + name_); }

private:
    // A reference, so the journal must outlive every recorder that may still be called. TearDown
    // closes the windows while the test object, and journal_ with it, still exists.
    Journal& j_;
    std::string name_;
};

// Serves both as a button's command and as the command run before an opening; the name in its note
// tells the two uses, or two commands on one button, apart.
class Command final : public BaseStrategyBtn {
public:
    Command(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    using BaseStrategyBtn::onPressEnded;
    // Declaring this override alone would hide any other onPressEnded overload of the base, which
    // is why the using line stands before it.
    void onPressEnded() override { j_.push_back("command " + name_); }

private:
    Journal& j_;
    std::string name_;
};

// The service does not keep listeners alive, so a test has to hold the shared_ptr for as long as
// it expects notes from it.
class Listener final : public IListenerModal {
public:
    Listener(Journal& j, std::string name) : j_(j), name_(std::move(name)) {}
    void onOpen() override { j_.push_back("open " + name_); }
    void onClose() override { j_.push_back("close " + name_); }

private:
    Journal& j_;
    std::string name_;
};

// Its notes carry no name, since a test that uses it sets one controller and can tell its lines
// from those of listeners and commands.
class Controller final : public IModalController {
public:
    explicit Controller(Journal& j) : j_(j) {}
    void beforeOpen() override { j_.push_back("beforeOpen"); }
    void beforeClose() override { j_.push_back("beforeClose"); }
    void sendRequest(const std::string& r) override { j_.push_back("request " + r); }

private:
    Journal& j_;
};

class ModalWindowServiceTest : public ModalFixture {
protected:
    // Builds a data set that writes one text. The key passes through the language table, and a key
    // without a translation is shown unchanged, so "First" can be read back as "First".
    static std::shared_ptr<DataModalWindow> withText(const std::string& path, const std::string& key) {
        DataModals d;
        d.addTextHandlers(path, key);
        return data(d);
    }
    // Checks for null first because textOf would report a missing node as "<not a text>"; with two
    // markers a failed comparison tells a wrong path from a wrong node type.
    std::string textAt(const std::string& id, const std::string& path) const {
        engine::Node* n = node(id, path);
        return n ? textOf(n) : "<no node>";
    }
    // The test framework builds a new fixture object for each test, so the journal starts empty.
    Journal journal_;
};
}  // namespace

TEST_F(ModalWindowServiceTest, QueuedRequestOpensWithItsDataWhenTheOpenWindowCloses) {
    // Nothing is open yet, so this request opens within the call and its callback runs; the next
    // one finds a window open and has to wait.
    modals_->putInQueue("STORE_MODAL", withText("name_window", "First"), std::make_shared<Callback>(journal_, "store"));
    modals_->putInQueue("BANK", withText("name_window", "Second"), std::make_shared<Callback>(journal_, "bank"));
    EXPECT_TRUE(modals_->isOpened("STORE_MODAL"));
    EXPECT_FALSE(modals_->isOpened("BANK"));
    EXPECT_EQ(journal_, (Journal{"callback store"}));

    // The queue moves on inside close() itself: no frame is stepped between this call and the
    // checks on BANK.
    modals_->close("STORE_MODAL");
    EXPECT_FALSE(modals_->isOpened("STORE_MODAL"));
    ASSERT_TRUE(modals_->isOpened("BANK"));
    EXPECT_EQ(textAt("BANK", "name_window"), "Second");
    EXPECT_EQ(journal_, (Journal{"callback store", "callback bank"}));
}

TEST_F(ModalWindowServiceTest, QueuedRequestsOpenStrictlyOneAfterAnotherOldestFirst) {
    // Opened without listener or callback, so the journal stays empty while the three requests
    // below pile up behind it.
    modals_->putInQueue("INFO_WITH_THREE_BTNS", withText("name_window", "zero"));
    const std::string order[] = {"STORE_MODAL", "BANK_INVITE", "BANK"};
    // Owns the listeners for the length of the test; without it they would be gone before the
    // first window opened.
    std::vector<std::shared_ptr<Listener>> listeners;
    for (const auto& id : order) {
        listeners.push_back(std::make_shared<Listener>(journal_, id));
        modals_->addListener(id, listeners.back());
        modals_->putInQueue(id, withText("name_window", id), std::make_shared<Callback>(journal_, id));
    }
    EXPECT_TRUE(journal_.empty());

    std::string current = "INFO_WITH_THREE_BTNS";
    for (const auto& id : order) {
        journal_.clear();
        modals_->close(current);
        Journal expected{"open " + id, "callback " + id};
        // The first window has no listener and leaves no closing note. From then on closing comes
        // first: closing STORE_MODAL gives "close STORE_MODAL", "open BANK_INVITE", "callback
        // BANK_INVITE".
        if (current != "INFO_WITH_THREE_BTNS") expected.insert(expected.begin(), "close " + current);
        EXPECT_EQ(journal_, expected);
        EXPECT_TRUE(modals_->isOpened(id));
        EXPECT_EQ(textAt(id, "name_window"), id);
        // Counts over all four ids, so a window opened too early or left open behind the current
        // one would show as a sum other than 1.
        int open = 0;
        for (const char* other : {"INFO_WITH_THREE_BTNS", "STORE_MODAL", "BANK_INVITE", "BANK"})
            open += modals_->isOpened(other) ? 1 : 0;
        EXPECT_EQ(open, 1);
        current = id;
    }
    modals_->close(current);
    EXPECT_FALSE(modals_->isOpenedAny());
    // With nothing open and nothing waiting there is no request to take, and the call reports that
    // by returning false.
    EXPECT_FALSE(modals_->tryOpenInQueue());
}

TEST_F(ModalWindowServiceTest, TryOpenWhileAnotherIsOpenFailsAndQueuesNothingButOpenAnyWayOpensOverIt) {
    ASSERT_TRUE(modals_->tryOpen("STORE_MODAL", "MODAL_STORE_DATA"));
    // A refused tryOpen is lost to the caller: the queue size of 0 below shows that it is not kept
    // for later, unlike a putInQueue request.
    EXPECT_FALSE(modals_->tryOpen("BANK", withText("name_window", "Bank")));
    EXPECT_FALSE(modals_->isOpened("BANK"));
    EXPECT_EQ(CacheModalWindows::getInstance()->queueSize(), 0u);

    modals_->openAnyWay("BANK", withText("name_window", "Bank"));
    EXPECT_TRUE(modals_->isOpened("BANK"));
    EXPECT_TRUE(modals_->isOpened("STORE_MODAL"));
    EXPECT_EQ(textAt("BANK", "name_window"), "Bank");
    // The window opened over the other is drawn above it.
    EXPECT_GT(window("BANK")->getNode()->getLocalZOrder(), 0);
    // The window underneath can go first; the one opened over it does not depend on it.
    modals_->close("STORE_MODAL");
    EXPECT_TRUE(modals_->isOpened("BANK"));
}

TEST_F(ModalWindowServiceTest, OpeningAnOpenWindowAgainRewritesItsContentButKeepsItsLayout) {
    ASSERT_TRUE(modals_->tryOpen("STORE_MODAL", withText("name_window", "One")));
    engine::Node* root = window("STORE_MODAL")->getNode();
    ASSERT_NE(root, nullptr);
    // Goes to the cache directly, beneath the service, and succeeds although the window is already
    // open.
    EXPECT_TRUE(CacheModalWindows::getInstance()->tryOpen("STORE_MODAL", withText("name_window", "Two")));
    // The same root pointer means the layout was not built again, so nodes found before the second
    // call are still valid.
    EXPECT_EQ(window("STORE_MODAL")->getNode(), root);
    EXPECT_EQ(textAt("STORE_MODAL", "name_window"), "Two");
    // The rewritten content is standing content now.
    modals_->close("STORE_MODAL");
    // An empty data set writes nothing, so "Two" can appear only if the window kept it from the
    // earlier opening.
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_EQ(textAt("STORE_MODAL", "name_window"), "Two");
}

TEST_F(ModalWindowServiceTest, TextSetOnAClosedWindowShowsAtOpeningAndOnAnOpenOneAtOnceAndLater) {
    // There are no nodes to write to while the window is closed, so the text is stored and written
    // when the layout is built.
    modals_->loadDeferredText("STORE_MODAL", "panel.txt_header", "Closed text");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_EQ(textAt("STORE_MODAL", "panel.txt_header"), "Closed text");

    modals_->loadDeferredText("STORE_MODAL", "name_window", "Open text");
    EXPECT_EQ(textAt("STORE_MODAL", "name_window"), "Open text");
    // Two rounds, because a single reopening could not tell standing content from a change that is
    // stored for just one more opening.
    for (int i = 0; i < 2; ++i) {
        modals_->close("STORE_MODAL");
        modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
        EXPECT_EQ(textAt("STORE_MODAL", "name_window"), "Open text");
        EXPECT_EQ(textAt("STORE_MODAL", "panel.txt_header"), "Closed text");
    }
}

TEST_F(ModalWindowServiceTest, TextsAndTitlesAreWrittenThroughTheLanguageTable) {
    // The null command leaves only the title to be set. "BUY!" is a key of the language table, and
    // the button shows its translation, "Buy now".
    modals_->setCommandOnBtn("STORE_MODAL", CallbackBtnData("ok", ItemForBtn(nullptr, "BUY!")));
    modals_->openAnyWay("STORE_MODAL", "MODAL_STORE_DATA");
    EXPECT_EQ(textAt("STORE_MODAL", "name_window"), "Shop");
    EXPECT_EQ(titleOf(node("STORE_MODAL", "ok")), "Buy now");
    // A key without a translation is shown as it is.
    EXPECT_EQ(textAt("STORE_MODAL", "panel.txt_header"), "YOU_HAVE");
}

TEST_F(ModalWindowServiceTest, ScrollTextSetOnAnOpenWindowIsShownOnceOnly) {
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    // Read before the change, as the reference for the reopened window further down.
    const std::string layoutText = textAt("STORE_MODAL", "list_desc.txt");
    modals_->loadDeferredScrollText("STORE_MODAL", "list_desc", "A long description");
    EXPECT_EQ(textAt("STORE_MODAL", "list_desc.txt"), "A long description");
    // Sized to its list view so that long texts scroll inside it.
    engine::Node* list = node("STORE_MODAL", "list_desc");
    engine::Node* txt = node("STORE_MODAL", "list_desc.txt");
    // A list 300 wide and 200 high, for example, gives a text box of 280 by 400.
    EXPECT_FLOAT_EQ(txt->getContentSize().width, list->getContentSize().width - 20.f);
    EXPECT_FLOAT_EQ(txt->getContentSize().height, 2.f * list->getContentSize().height);

    modals_->close("STORE_MODAL");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    // Scroll text differs here from plain text: set on an open window it goes with that window's
    // nodes, and the layout's own text returns.
    EXPECT_EQ(textAt("STORE_MODAL", "list_desc.txt"), layoutText);

    // Set while closed, it is standing content.
    modals_->close("STORE_MODAL");
    modals_->loadDeferredScrollText("STORE_MODAL", "list_desc", "Kept");
    for (int i = 0; i < 2; ++i) {
        modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
        EXPECT_EQ(textAt("STORE_MODAL", "list_desc.txt"), "Kept");
        modals_->close("STORE_MODAL");
    }
}

TEST_F(ModalWindowServiceTest, RewiringAButtonOfAnOpenWindowWaitsForTheNextOpening) {
    modals_->setCommandOnBtn("STORE_MODAL", CallbackBtnData("ok", ItemForBtn(std::make_shared<Command>(journal_, "A"), "Ok")));
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    // The window is open, so binding B is stored for the next opening while the button keeps both
    // command A and its title.
    modals_->setCommandOnBtn("STORE_MODAL", CallbackBtnData("ok", ItemForBtn(std::make_shared<Command>(journal_, "B"), "New")));
    // The command runs within the touch dispatch, so the journal can be checked without stepping a
    // frame.
    tap(node("STORE_MODAL", "ok"));
    EXPECT_EQ(journal_, (Journal{"command A"}));
    EXPECT_EQ(titleOf(node("STORE_MODAL", "ok")), "Ok");

    modals_->close("STORE_MODAL");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    tap(node("STORE_MODAL", "ok"));
    EXPECT_EQ(journal_, (Journal{"command A", "command B"}));
    EXPECT_EQ(titleOf(node("STORE_MODAL", "ok")), "New");
}

TEST_F(ModalWindowServiceTest, AButtonBoundWithAnEmptyTitleShowsNoTitle) {
    // This first opening is there to read the layout's own title. If that were empty, the check at
    // the end would pass without proving anything, hence the assertion.
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    const std::string layoutTitle = titleOf(node("STORE_MODAL", "panel.btn_ok"));
    ASSERT_FALSE(layoutTitle.empty());
    modals_->close("STORE_MODAL");
    // An empty title counts as a title to write, not as "leave the layout's title alone".
    modals_->setCommandOnBtn("STORE_MODAL", CallbackBtnData("panel.btn_ok", ItemForBtn(nullptr, "")));
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_EQ(titleOf(node("STORE_MODAL", "panel.btn_ok")), "");
}

TEST_F(ModalWindowServiceTest, PendingVisibilityIsAppliedAtTheNextOpeningOnly) {
    modals_->setIsVisible("STORE_MODAL", "panel.badge", false);
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_FALSE(node("STORE_MODAL", "panel.badge")->isVisible());
    modals_->close("STORE_MODAL");
    // The stored change was used up by the first opening, so the badge is back to what the layout
    // says.
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_TRUE(node("STORE_MODAL", "panel.badge")->isVisible());
    // On an open window the change is immediate.
    modals_->setIsVisible("STORE_MODAL", "panel.badge", false);
    EXPECT_FALSE(node("STORE_MODAL", "panel.badge")->isVisible());
}

TEST_F(ModalWindowServiceTest, PicturesOfSpritesAndButtons) {
    // Both lambdas look the node up at each call, because closing a window drops its nodes and a
    // pointer kept across a reopening would dangle.
    auto sprite = [this] { return dynamic_cast<engine::Sprite*>(node("STORE_MODAL", "panel.sprite")); };
    auto button = [this] { return dynamic_cast<engine::ui::Button*>(node("STORE_MODAL", "panel.btn_ok")); };
    // A picture of the data set is standing content.
    modals_->openAnyWay("STORE_MODAL", "MODAL_STORE_DATA");
    ASSERT_NE(sprite(), nullptr);
    // The sprite takes the size of its picture, which makes the size a usable sign of which
    // picture was loaded.
    EXPECT_EQ(sprite()->getContentSize(), (engine::Size{24.f, 24.f}));

    // Button pictures set while closed wait for the next opening, once.
    modals_->close("STORE_MODAL");
    // The first picture is the normal state, the second the pressed one. The test swaps them
    // against the layout so that the change can be seen on both.
    modals_->loadTexturesToBtn("STORE_MODAL", "panel.btn_ok", "pictures/button_on.svg", "pictures/button.svg");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    ASSERT_NE(button(), nullptr);
    EXPECT_EQ(button()->getNormalFile(), "pictures/button_on.svg");
    EXPECT_EQ(button()->getPressedFile(), "pictures/button.svg");
    modals_->close("STORE_MODAL");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_EQ(button()->getNormalFile(), "pictures/button.svg");

    // On an open window they change at once.
    modals_->loadTextureToSprite("STORE_MODAL", "panel.sprite", "pictures/button.svg");
    // The size goes from 24 by 24 to 80 by 40 with no reopening in between.
    EXPECT_EQ(sprite()->getContentSize(), (engine::Size{80.f, 40.f}));
}

TEST_F(ModalWindowServiceTest, PendingChangesApplyChildrenBeforeZOrderAndVisibility) {
    // Two nodes made by the test, so that pointer comparison later proves the service attached
    // these very objects and not copies.
    auto extra = engine::Node::create();
    extra->setName("extra");
    auto replacement = engine::Node::create();
    replacement->setName("only");
    // All four changes below are made on a closed window. They must be replayed with children
    // first, or the path "panel.extra" would not resolve when its visibility and z-order are
    // applied.
    modals_->addChildToNode("STORE_MODAL", "panel", extra);
    // Reaches a node that exists only once the child above is in.
    modals_->setIsVisible("STORE_MODAL", "panel.extra", false);
    modals_->setLocalZOrder("STORE_MODAL", "panel.extra", 7);
    modals_->replaceAllChildWithNewNode("STORE_MODAL", "panel.badge", replacement);
    // Storing the change does not attach the node anywhere; it stays without a parent until the
    // opening.
    EXPECT_EQ(extra->getParent(), nullptr);

    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    engine::Node* panel = node("STORE_MODAL", "panel");
    ASSERT_EQ(extra->getParent(), panel);
    EXPECT_FALSE(extra->isVisible());
    EXPECT_EQ(extra->getLocalZOrder(), 7);
    engine::Node* badge = node("STORE_MODAL", "panel.badge");
    // Replacing clears the badge's own children before adding the new one, so exactly one child
    // remains.
    ASSERT_EQ(badge->getChildrenCount(), 1u);
    EXPECT_EQ(badge->getChildren().front().get(), replacement.get());

    // Applied once: the next opening is the layout alone.
    modals_->close("STORE_MODAL");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    EXPECT_EQ(node("STORE_MODAL", "panel.extra"), nullptr);
}

// While closed, a later change of one kind at one path replaces the
// earlier; changes of other kinds at the same path are kept beside it.
TEST_F(ModalWindowServiceTest, ALaterPendingChangeOfTheSameKindReplacesTheEarlier) {
    // Traced: z-order 3 is stored, visibility is stored beside it, then 9 takes the place of 3.
    // The opening applies 9 and hidden, which also shows that replacing the z-order left the
    // visibility alone.
    modals_->setLocalZOrder("STORE_MODAL", "panel.badge", 3);
    modals_->setIsVisible("STORE_MODAL", "panel.badge", false);
    modals_->setLocalZOrder("STORE_MODAL", "panel.badge", 9);
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    engine::Node* badge = node("STORE_MODAL", "panel.badge");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->getLocalZOrder(), 9);
    EXPECT_FALSE(badge->isVisible());
}

// A listener that registers another while it is told of an opening: the
// new one hears of it too, once, and every earlier one exactly once.
TEST_F(ModalWindowServiceTest, AListenerRegisteredDuringTheOpeningIsToldOnce) {
    // Adds a listener from inside its own notification, so the service has to go on correctly
    // while its list of listeners grows.
    struct Registering final : public IListenerModal {
        Registering(Journal& j, ServiceModalWindowsImpl& modals) : j_(j), modals_(modals) {}
        void onOpen() override {
            j_.push_back("open registering");
            // Keeps a further opening from registering a second late listener.
            if (late) return;
            late = std::make_shared<Listener>(j_, "late");
            modals_.addListener("STORE_MODAL", late);
        }
        void onClose() override {}
        Journal& j_;
        ServiceModalWindowsImpl& modals_;
        // Also the owner of the new listener: without this member it would be destroyed on leaving
        // onOpen and could not be told.
        std::shared_ptr<Listener> late;
    };
    auto registering = std::make_shared<Registering>(journal_, *modals_);
    auto after = std::make_shared<Listener>(journal_, "after");
    modals_->addListener("STORE_MODAL", registering);
    modals_->addListener("STORE_MODAL", after);
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    // The late listener comes last, after the one registered before the opening began, so adding
    // to the list neither skips nor repeats an entry.
    EXPECT_EQ(journal_, (Journal{"open registering", "open after", "open late"}));
}

TEST_F(ModalWindowServiceTest, OpeningAndClosingRunTheirStepsInOrder) {
    modals_->setCommandBeforeOpen("STORE_MODAL", std::make_shared<Command>(journal_, "before"));
    modals_->setController("STORE_MODAL", std::make_shared<Controller>(journal_));
    modals_->setAudioEffectOnOpen("STORE_MODAL", "music/open.mp3");
    modals_->setAudioEffectOnClose("STORE_MODAL", "music/close.mp3");
    auto first = std::make_shared<Listener>(journal_, "first");
    auto second = std::make_shared<Listener>(journal_, "second");
    modals_->addListener("STORE_MODAL", first);
    modals_->addListener("STORE_MODAL", second);
    ASSERT_TRUE(modals_->tryOpen("BANK", withText("name_window", "x")));
    // Queued behind BANK on purpose: STORE_MODAL then opens from within BANK's closing, which puts
    // both sounds into one record.
    modals_->putInQueue("STORE_MODAL", std::make_shared<DataModalWindow>(), std::make_shared<Callback>(journal_, "store"));
    // Drops what BANK's own opening played, so the record starts at its closing.
    audio_->clear();

    modals_->close("BANK");
    // The order of an opening: the command, the controller, the listeners as registered, and last
    // the callback of the request.
    EXPECT_EQ(journal_, (Journal{"command before", "beforeOpen", "open first", "open second", "callback store"}));
    // BANK's close sound (none set: the empty path is still played), then
    // STORE_MODAL's open sound.
    EXPECT_EQ(effects(), (std::vector<std::string>{"", "music/open.mp3"}));

    journal_.clear();
    audio_->clear();
    second.reset();  // a listener that has gone is dropped, the others still hear
    modals_->close("STORE_MODAL");
    // The controller hears of the closing before the listeners do, so it can still act ahead of
    // them.
    EXPECT_EQ(journal_, (Journal{"beforeClose", "close first"}));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/close.mp3"}));
    // A closed window holds no node, so callers have to test getNode() for null before using it.
    EXPECT_EQ(window("STORE_MODAL")->getNode(), nullptr);

    // A request needs only the controller, not an open window, and reaches it here after the
    // closing.
    modals_->sendRequestToModalController("STORE_MODAL", "refresh");
    EXPECT_EQ(journal_.back(), "request refresh");
}

TEST_F(ModalWindowServiceTest, ClosingAWindowThatIsNotOpenIsSilent) {
    // Sound, controller and listener are all set, so that a closing step run by mistake would
    // leave a trace in the journal or the sound record.
    modals_->setAudioEffectOnClose("STORE_MODAL", "music/close.mp3");
    modals_->setController("STORE_MODAL", std::make_shared<Controller>(journal_));
    modals_->addListener("STORE_MODAL", std::make_shared<Listener>(journal_, "store"));
    // Held in a local so that it is still alive at the close() call and would write "close kept"
    // if it were told.
    auto keep = std::make_shared<Listener>(journal_, "kept");
    modals_->addListener("STORE_MODAL", keep);
    modals_->close("STORE_MODAL");
    modals_->close("NO_SUCH_WINDOW");
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(effects().empty());
}

TEST_F(ModalWindowServiceTest, UnknownWindowIdsDoNothingAndTheirQueuedRequestsAreDropped) {
    EXPECT_FALSE(modals_->isPresented("NO_SUCH_WINDOW"));
    EXPECT_FALSE(modals_->tryOpen("NO_SUCH_WINDOW", "MODAL_STORE_DATA"));
    modals_->openAnyWay("NO_SUCH_WINDOW", "MODAL_STORE_DATA");
    EXPECT_FALSE(modals_->isOpened("NO_SUCH_WINDOW"));
    EXPECT_FALSE(modals_->isOpenedAny());

    modals_->putInQueue("STORE_MODAL", std::make_shared<DataModalWindow>());
    modals_->putInQueue("NO_SUCH_WINDOW", std::make_shared<DataModalWindow>(), std::make_shared<Callback>(journal_, "lost"));
    modals_->putInQueue("BANK", std::make_shared<DataModalWindow>(), std::make_shared<Callback>(journal_, "bank"));
    // STORE_MODAL opened at once and is not counted; the unknown id and BANK are the two that
    // wait. The unknown id is thus accepted when queued and dropped only when its turn comes.
    EXPECT_EQ(CacheModalWindows::getInstance()->queueSize(), 2u);
    modals_->close("STORE_MODAL");
    // The unknown request was taken and dropped; the next one waits for it.
    EXPECT_EQ(journal_, Journal{});
    // One closing takes one request. The unknown id used up that turn, so BANK needs this further
    // call to open.
    EXPECT_TRUE(modals_->tryOpenInQueue());
    EXPECT_EQ(journal_, (Journal{"callback bank"}));
    EXPECT_TRUE(modals_->isOpened("BANK"));
}

TEST_F(ModalWindowServiceTest, UnknownDataSetOpensWithStandingContentAndSwallowsTouches) {
    modals_->loadDeferredText("STORE_MODAL", "name_window", "Standing");
    modals_->openAnyWay("STORE_MODAL", "NO_SUCH_DATA");
    ASSERT_TRUE(modals_->isOpened("STORE_MODAL"));
    EXPECT_EQ(textAt("STORE_MODAL", "name_window"), "Standing");
    // Without a data set to say otherwise, the window takes touches for itself.
    EXPECT_TRUE(window("STORE_MODAL")->isSwallowTouch());
}

TEST_F(ModalWindowServiceTest, ANodePathThatDoesNotResolveSkipsThatChangeAndIsLoggedOnce) {
    LogCapture log;
    // One path that fails and one that resolves in the same set, to show that a failure does not
    // stop the other write.
    DataModals d;
    d.addTextHandlers("panel.no_such_text", "Lost");
    d.addTextHandlers("panel.txt_header", "Kept");
    modals_->tryOpen("STORE_MODAL", data(d));
    EXPECT_EQ(textAt("STORE_MODAL", "panel.txt_header"), "Kept");
    modals_->close("STORE_MODAL");
    modals_->tryOpen("STORE_MODAL", std::make_shared<DataModalWindow>());
    // Counted over both openings. The failed text belongs to the standing content and is met again
    // at the second one, yet the log must hold one line for it.
    size_t lines = 0;
    for (const auto& line : log.lines())
        if (line.find("STORE_MODAL") != std::string::npos && line.find("panel.no_such_text") != std::string::npos) ++lines;
    EXPECT_EQ(lines, 1u);
}

TEST_F(ModalWindowServiceTest, SwallowingWindowKeepsTouchesFromWhatIsBehindIt) {
    // A touch target of the scene below the window.
    int behind = 0;
    // Accepts a touch wherever it lands, so the counter rises whenever the dispatch gets as far as
    // the scene.
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](engine::Touch*) {
        ++behind;
        return true;
    };
    // Bound to the scene node, the parent of the windows, which puts this listener behind them in
    // touch order.
    director()->getEventDispatcher().addEventListenerWithSceneGraphPriority(listener, scene_.get());
    const struct {
        const char* dataId;
        // How many taps get through: 0 for the set whose window swallows touches, 1 for the set
        // whose window lets them pass.
        int reachesBehind;
    } cases[] = {{"MODAL_STORE_DATA", 0}, {"MODAL_INVENTORY", 1}};
    for (const auto& c : cases) {
        behind = 0;
        modals_->openAnyWay("STORE_MODAL", c.dataId);
        engine::Node* root = window("STORE_MODAL")->getNode();
        // The tap lands on a node of the window, so whether the scene hears it depends on the
        // swallowing and not on a miss.
        tap(root->getChildByName("name_window"));
        EXPECT_EQ(behind, c.reachesBehind) << c.dataId;
        modals_->close("STORE_MODAL");
    }
}

TEST_F(ModalWindowServiceTest, AWindowWithoutAParentRunsItsOpeningStepsButShowsNothing) {
    // The overload with an id changes the parent of this one window and leaves the others on the
    // scene.
    modals_->initLayer("BANK", nullptr);
    modals_->setCommandBeforeOpen("BANK", std::make_shared<Command>(journal_, "before"));
    modals_->setController("BANK", std::make_shared<Controller>(journal_));
    modals_->setIsVisible("BANK", "panel.badge", false);
    modals_->tryOpen("BANK", withText("name_window", "x"));
    EXPECT_TRUE(modals_->isOpened("BANK"));
    EXPECT_EQ(journal_, (Journal{"command before", "beforeOpen"}));
    engine::Node* root = window("BANK")->getNode();
    // Both outcomes are accepted, no node at all or a node attached to nothing, since either way
    // the window cannot be seen.
    EXPECT_TRUE(root == nullptr || root->getParent() == nullptr);

    // The visibility change waits for an opening that shows the window.
    modals_->close("BANK");
    modals_->initLayer("BANK", scene_.get());
    modals_->tryOpen("BANK", std::make_shared<DataModalWindow>());
    // The change outlived one full opening and closing, because the opening without a parent did
    // not use it up.
    EXPECT_FALSE(node("BANK", "panel.badge")->isVisible());
}

TEST_F(ModalWindowServiceTest, InitLayerClosesEveryWindowAndMovesThemToTheNewScene) {
    // Two windows open at the same time, so that initLayer has to close more than the topmost one.
    modals_->openAnyWay("STORE_MODAL", "MODAL_STORE_DATA");
    modals_->openAnyWay("BANK", "MODAL_STORE_DATA");
    auto next = engine::Scene::create();
    modals_->initLayer(next.get());
    EXPECT_FALSE(modals_->isOpenedAny());
    modals_->tryOpen("BANK", std::make_shared<DataModalWindow>());
    EXPECT_EQ(window("BANK")->getNode()->getParent(), next.get());
}

TEST_F(ModalWindowServiceTest, CloseAllTakesTheQueueAsItGoes) {
    // Closing BANK takes the queued STORE_MODAL, which is closed in its turn.
    modals_->putInQueue("BANK", std::make_shared<DataModalWindow>());
    // BANK sorts before STORE_MODAL, so the window opened by BANK's closing still lies ahead in
    // the walk. It does open for a moment, which is why its callback is in the journal.
    modals_->putInQueue("STORE_MODAL", std::make_shared<DataModalWindow>(), std::make_shared<Callback>(journal_, "store"));
    modals_->closeAll();
    EXPECT_FALSE(modals_->isOpenedAny());
    EXPECT_EQ(journal_, (Journal{"callback store"}));

    // Closing STORE_MODAL, last in id order, takes BANK_INVITE, whose turn has
    // passed: it stays open.
    modals_->putInQueue("STORE_MODAL", std::make_shared<DataModalWindow>());
    modals_->putInQueue("BANK_INVITE", std::make_shared<DataModalWindow>(), std::make_shared<Callback>(journal_, "invite"));
    modals_->closeAll();
    EXPECT_FALSE(modals_->isOpened("STORE_MODAL"));
    EXPECT_TRUE(modals_->isOpened("BANK_INVITE"));
    EXPECT_EQ(journal_, (Journal{"callback store", "callback invite"}));
    // The waiting request was taken and turned into an open window, so an empty queue after
    // closeAll does not by itself mean that nothing is open.
    EXPECT_EQ(CacheModalWindows::getInstance()->queueSize(), 0u);
}
