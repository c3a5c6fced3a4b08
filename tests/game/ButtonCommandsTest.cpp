/*
 * Presses buttons on opened windows with simulated touches, and runs commands directly, to pin
 * down the order in which their steps happen. A touch reaches the command set on the button, first
 * with the node and then without it; wrapping commands do their own step before running the inner
 * one. The helpers write into one journal as they are called, so comparing it checks order as well
 * as presence. The store tests add loaded game content and a coin balance to the same fixture.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ModalTestSupport.h"
#include "services/IUserService.h"
#include "windows/ACommandZoomBtn.h"
#include "core/CallbackBtnData.h"
#include "windows/ClosePassedWindowAndRunCommand.h"
#include "windows/CommandBtnInviteBankOrRunCommand.h"
#include "windows/CommandDecoratorAudio.h"
#include "windows/CommandInvokeAll.h"
#include "windows/CommandTryClosePassedWindow.h"

using namespace modaltest;

namespace {
using Journal = std::vector<std::string>;

// Writes down every call it gets, node variants marked.
class Recorder final : public IStrategyBtn {
public:
    explicit Recorder(Journal& j) : j_(j) {}
    void onPressBegan() override { j_.push_back("began"); }
    void onPressMoved() override { j_.push_back("moved"); }
    void onPressEnded() override { j_.push_back("ended"); }
    void onPressCancelled() override { j_.push_back("cancelled"); }
    // The node variants do not pass the call on to the plain ones, so when both entries appear,
    // the button itself made both calls.
    void onPressBegan(engine::Node* n) override { j_.push_back(n ? "began(node)" : "began(null)"); }
    void onPressMoved(engine::Node* n) override { j_.push_back(n ? "moved(node)" : "moved(null)"); }
    void onPressEnded(engine::Node* n) override { j_.push_back(n ? "ended(node)" : "ended(null)"); }
    void onPressCancelled(engine::Node* n) override { j_.push_back(n ? "cancelled(node)" : "cancelled(null)"); }

private:
    Journal& j_;
};

// Writes its name when run and, if given a look function, what that returns at that very moment.
// This is how a test sees the state that an earlier step left behind, as in \"next:closed\".
class Named final : public BaseStrategyBtn {
public:
    Named(Journal& j, std::string name, std::function<std::string()> look = {})
        : j_(j), name_(std::move(name)), look_(std::move(look)) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override { j_.push_back(look_ ? name_ + ":" + look_() : name_); }

private:
    Journal& j_;
    std::string name_;
    std::function<std::string()> look_;
};

// Notes the button's scale at the moment it acts.
class Zooming final : public ACommandZoomBtn {
public:
    using ACommandZoomBtn::onPressEnded;
    // The base step runs first and the node is noted after it. The plain variant, called next, can
    // then read the scale the button has when the action starts.
    void onPressEnded(engine::Node* button) override {
        ACommandZoomBtn::onPressEnded(button);
        button_ = button;
    }
    // The value -1 means that no node was noted, which cannot be mistaken for a real scale such as
    // 0.8 or 1.
    void onPressEnded() override { scaleAtAction = button_ ? button_->getScale() : -1.f; }
    float scaleAtAction = -1.f;

private:
    engine::Node* button_ = nullptr;
};

class ButtonCommandsTest : public ModalFixture {
protected:
    // The command is set on the window id before the window opens, and the data is empty, so the
    // button gets its command from setCommandOnBtn alone.
    engine::Node* openWithButton(const std::shared_ptr<IStrategyBtn>& command, const std::string& path = "ok") {
        modals_->setCommandOnBtn("STORE_MODAL", CallbackBtnData(path, ItemForBtn(command, "Ok")));
        modals_->openAnyWay("STORE_MODAL", std::make_shared<DataModalWindow>());
        engine::Node* button = node("STORE_MODAL", path);
        EXPECT_NE(button, nullptr);
        return button;
    }
    // Sends one touch phase with a fixed touch id, so separate calls form a single press. A Began
    // has to come before its Ended.
    void touch(engine::TouchPhase phase, const engine::Vec2& p) {
        director()->getEventDispatcher().dispatchTouchAtDesignPoint(phase, 1, p);
    }
    // A point on the window but off the button.
    engine::Vec2 offButton() const { return centre(node("STORE_MODAL", "name_window")); }
    Journal journal_;
};
}  // namespace

TEST_F(ButtonCommandsTest, EachTouchEventCallsTheNodeVariantFirstThenThePlainOne) {
    engine::Node* button = openWithButton(std::make_shared<Recorder>(journal_));
    const engine::Vec2 p = centre(button);
    touch(engine::TouchPhase::Began, p);
    EXPECT_EQ(journal_, (Journal{"began(node)", "began"}));
    // One unit to the side stays on the button, so this counts as a move within the press and not
    // as leaving it.
    touch(engine::TouchPhase::Moved, p + engine::Vec2{1.f, 0.f});
    touch(engine::TouchPhase::Ended, p);
    EXPECT_EQ(journal_, (Journal{"began(node)", "began", "moved(node)", "moved", "ended(node)", "ended"}));

    journal_.clear();
    touch(engine::TouchPhase::Began, p);
    // The release lands outside the button, which turns the end of the press into a cancel.
    touch(engine::TouchPhase::Ended, offButton());
    // Just the first entry and the last two are compared, so the test allows for other entries,
    // such as moves, in between.
    EXPECT_EQ(journal_.front(), "began(node)");
    ASSERT_GE(journal_.size(), 2u);
    EXPECT_EQ((Journal{journal_.end() - 2, journal_.end()}), (Journal{"cancelled(node)", "cancelled"}));
}

TEST_F(ButtonCommandsTest, AZoomButtonShrinksWhileHeldAndIsWholeAgainBeforeItActs) {
    auto command = std::make_shared<Zooming>();
    engine::Node* button = openWithButton(command);
    const engine::Vec2 p = centre(button);
    touch(engine::TouchPhase::Began, p);
    // Gives the shrink time to finish; the held button is then at 0.8 of its size.
    seconds(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 0.8f);
    touch(engine::TouchPhase::Ended, centre(button));
    // The action already saw the full size, so the scale is restored at once and not by an
    // animation that runs on after the release.
    EXPECT_FLOAT_EQ(command->scaleAtAction, 1.0f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);

    // A tap quicker than the shrink leaves the button whole as well.
    tap(button);
    // Waits as long as a shrink takes, so one that was still pending after the quick tap would
    // show.
    seconds(0.1f);
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
}

TEST_F(ButtonCommandsTest, ACancelledPressOnAZoomButtonRestoresItsSizeWithoutRunningItsReleaseStep) {
    auto command = std::make_shared<Zooming>();
    engine::Node* button = openWithButton(command);
    touch(engine::TouchPhase::Began, centre(button));
    seconds(0.1f);
    ASSERT_FLOAT_EQ(button->getScale(), 0.8f);
    // Released off the button: the size comes back through the cancel path, and the node variant
    // of onPressEnded is not called.
    touch(engine::TouchPhase::Ended, offButton());
    EXPECT_FLOAT_EQ(button->getScale(), 1.0f);
    // The subclass's release step (which notes the button) is for releases
    // inside the button only.
    command->onPressEnded();
    EXPECT_FLOAT_EQ(command->scaleAtAction, -1.f);
}

TEST_F(ButtonCommandsTest, InvokeAllRunsItsCommandsInTheOrderGiven) {
    // An empty list is allowed and does nothing, both on its own here and nested between two other
    // commands below.
    CommandInvokeAll({}).onPressEnded();
    CommandInvokeAll({std::make_shared<Named>(journal_, "first"),
                      std::make_shared<CommandInvokeAll>(std::vector<std::shared_ptr<IStrategyBtn>>{}),
                      std::make_shared<Named>(journal_, "second")})
        .onPressEnded();
    EXPECT_EQ(journal_, (Journal{"first", "second"}));
}

TEST_F(ButtonCommandsTest, ClosePassedWindowClosesItBeforeRunningTheCommand) {
    modals_->openAnyWay("BANK", std::make_shared<DataModalWindow>());
    // Evaluated when the wrapped command runs, so it reports whether the window was still open at
    // that point.
    auto look = [this] { return std::string(modals_->isOpened("BANK") ? "open" : "closed"); };
    ClosePassedWindowAndRunCommand("BANK", std::make_shared<Named>(journal_, "next", look)).onPressEnded();
    EXPECT_EQ(journal_, (Journal{"next:closed"}));
}

TEST_F(ButtonCommandsTest, AudioDecoratorPlaysItsSoundBeforeTheWrappedCommand) {
    // Counts the effects played so far. A count of 1 inside the wrapped command means the sound
    // came first; 0 would mean it came after.
    auto look = [this] { return std::to_string(effects().size()); };
    CommandDecoratorAudio(std::make_shared<Named>(journal_, "wrapped", look), "music/click.mp3").onPressEnded();
    EXPECT_EQ(journal_, (Journal{"wrapped:1"}));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/click.mp3"}));
}

TEST_F(ButtonCommandsTest, ACloseButtonFromTheDataFilePlaysItsSoundThenClosesAndACancelledTouchDoesNothing) {
    modals_->setAudioEffectOnClose("STORE_MODAL", "music/close.mp3");
    modals_->openAnyWay("STORE_MODAL", "MODAL_STORE_DATA");
    engine::Node* menu = node("STORE_MODAL", "menu");
    ASSERT_NE(menu, nullptr);
    // Forgets any sound played on opening, so the empty check after the cancelled touch is exact.
    audio_->clear();

    touch(engine::TouchPhase::Began, centre(menu));
    touch(engine::TouchPhase::Ended, offButton());
    EXPECT_TRUE(modals_->isOpened("STORE_MODAL"));
    EXPECT_TRUE(effects().empty());

    tap(menu);
    EXPECT_FALSE(modals_->isOpened("STORE_MODAL"));
    // The button's own sound comes first, then the one set for closing the window, because the
    // closing follows the button's sound.
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/effects/sound_out_from_inventory.mp3", "music/close.mp3"}));

    // Without audio, the close button only closes.
    modals_->openAnyWay("STORE_MODAL", "MODAL_STORE_DATA");
    audio_->clear();
    // This button has no sound of its own, so the closing sound set on the window is the single
    // entry.
    tap(node("STORE_MODAL", "panel.btn_ok"));
    EXPECT_FALSE(modals_->isOpened("STORE_MODAL"));
    EXPECT_EQ(effects(), (std::vector<std::string>{"music/close.mp3"}));
}

// Covers an id that no window has and a known window that is not open; neither may open or fail
// anything.
TEST_F(ButtonCommandsTest, TryCloseIsSafeOnAnyWindowId) {
    CommandTryClosePassedWindow("NO_SUCH_WINDOW").onPressEnded();
    CommandTryClosePassedWindow("BANK").onPressEnded();
    EXPECT_FALSE(modals_->isOpenedAny());
}

namespace {
// The content's store sells one energy tool for 20 coins (its factor 1
// times the balance price of a cup of coffee).
class InviteBankTest : public ButtonCommandsTest {
protected:
    // The base fixture has to be ready before the content is loaded, and the user service is
    // fetched last.
    void SetUp() override {
        ButtonCommandsTest::SetUp();
        loadGameContent();
        user_ = ServiceLocator::Instance()->getUserService();
    }
    // Sets the balance by adding the difference: with 50 coins and 19 wanted it adds -31.
    void giveCoins(int wanted) {
        user_->addCountCurrencyByType(TypeCurrency::MONET, wanted - user_->getCountCurrencyByType(TypeCurrency::MONET),
                                      false);
    }
    std::shared_ptr<IUserService> user_;
};
}  // namespace

TEST_F(InviteBankTest, WithTooFewCoinsTheBankInvitationOpensAndNothingChanges) {
    // One coin short of the price of 20, the highest balance that must still be refused.
    giveCoins(19);
    const int tools = user_->getCountTooolByType(TypeTool::ENERGETIC);
    const int crystals = user_->getCountCurrencyByType(TypeCurrency::CRYSTALL);
    modals_->openAnyWay("STORE_MODAL", std::make_shared<DataModalWindow>());

    CommandBtnInviteBankOrRunCommand(std::make_shared<Named>(journal_, "use")).onPressEnded();
    // The refusal opens the invitation in place of the command. The balances and the tool count
    // are checked as well, so a partial purchase would be noticed.
    EXPECT_TRUE(journal_.empty());
    EXPECT_TRUE(modals_->isOpened("BANK_INVITE"));
    EXPECT_EQ(textOf(node("BANK_INVITE", "panel.txt_header")), "NOT_ENOUGH");
    EXPECT_EQ(user_->getCountCurrencyByType(TypeCurrency::MONET), 19);
    EXPECT_EQ(user_->getCountCurrencyByType(TypeCurrency::CRYSTALL), crystals);
    EXPECT_EQ(user_->getCountTooolByType(TypeTool::ENERGETIC), tools);
}

TEST_F(InviteBankTest, WithEnoughCoinsTheToolIsBoughtAndTheCommandRuns) {
    // Exactly the price, so the comparison has to accept an equal balance; 20 less 20 leaves 0.
    giveCoins(20);
    const int tools = user_->getCountTooolByType(TypeTool::ENERGETIC);
    // Reads the tool count while the command runs. One more than before means that the tool is
    // already in hand when the command wants to use it.
    auto look = [this] { return std::to_string(user_->getCountTooolByType(TypeTool::ENERGETIC)); };
    CommandBtnInviteBankOrRunCommand(std::make_shared<Named>(journal_, "use", look)).onPressEnded();
    EXPECT_EQ(journal_, (Journal{"use:" + std::to_string(tools + 1)}));
    EXPECT_EQ(user_->getCountCurrencyByType(TypeCurrency::MONET), 0);
    EXPECT_FALSE(modals_->isOpened("BANK_INVITE"));
}
