// The end-of-time offer as its commands make it, with a recording window
// service and a controller that records what it is asked.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "pack/DataGame.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "game/CommandAfterGame.h"
#include "game/CommandRecallAfterGame.h"
#include "game/CommandUseTime.h"
#include "core/IGameController.h"
#include "headless/HeadlessBackends.h"
#include "services/IUserService.h"
#include "core/DataModalWindow.h"

using namespace services_test;

namespace {

// Each override appends its own name, so comparing the whole list checks which calls came, in what
// order, and that nothing else was asked. The two try methods return true, so a command sees the
// tool as used.
class RecordingController final : public IGameController {
public:
    std::vector<std::string> calls;
    void onClick(std::shared_ptr<IView>) override { calls.push_back("onClick"); }
    void onInitGame() override { calls.push_back("onInitGame"); }
    bool tryUseWatchTool() override {
        calls.push_back("tryUseWatchTool");
        return true;
    }
    void makeDecisionAfterGame() override { calls.push_back("makeDecisionAfterGame"); }
    bool tryUsePointer(const engine::Vec2&) override {
        calls.push_back("tryUsePointer");
        return true;
    }
    void pauseGame() override { calls.push_back("pauseGame"); }
    void continueGame() override { calls.push_back("continueGame"); }
    void exitGame() override { calls.push_back("exitGame"); }
};

class AfterGameCommands : public ::testing::Test {
protected:
    // The fake is handed over as the interface pointer, while modals keeps the concrete type so
    // the tests can read its recorded lists. The store and the clock are put in place before the
    // game data and the user service are asked for.
    void SetUp() override {
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Device::setLanguage("en");
        installMemoryStore();
        installManualClock();
        DataGame::Instance();
        modals = std::make_shared<FakeModalWindow>();
        ServiceLocator::Instance()->registerService(std::static_pointer_cast<IServiceModalWindow>(modals));
        user = ServiceLocator::Instance()->getUserService();
        controller = std::make_shared<RecordingController>();
    }
    // There is no plain setter in use here, so the difference is added. With 2 owned and 0 wanted
    // it adds -2; with 0 owned and 1 wanted it adds 1.
    void setWatches(int count) {
        user->addCountTooolByType(TypeTool::TIMER, count - user->getCountTooolByType(TypeTool::TIMER));
    }
    // Finds a button's command by its exact path and gives null when none matches. The tests press
    // the result directly, so the path they pass has to be in the data.
    static std::shared_ptr<IStrategyBtn> button(const DataModalWindow& data, const std::string& path) {
        for (const auto& b : data.getButtons())
            if (b.path == path) return b.item.command;
        return nullptr;
    }
    std::shared_ptr<FakeModalWindow> modals;
    std::shared_ptr<IUserService> user;
    std::shared_ptr<RecordingController> controller;
};

TEST_F(AfterGameCommands, OfferIsTheWatchWhenOneIsOwnedAndThePurchaseOtherwise) {
    CommandAfterGame afterGame(nullptr, controller);
    struct Case {
        int watches;
        std::shared_ptr<DataModalWindow> expected;
    };
    // The expected data is compared by pointer, so the getters have to return the same object the
    // command later opens. The order matters too: the last case leaves one watch, which the count
    // after the loop relies on.
    const Case cases[] = {
        {2, afterGame.getUseWatchData()}, {0, afterGame.getBuyTimeData()}, {1, afterGame.getUseWatchData()}};
    for (const Case& c : cases) {
        setWatches(c.watches);
        // Emptying the record lets each round expect exactly one entry. The store window is then
        // marked as opened so that the press has something to close.
        modals->withData.clear();
        modals->opened.insert("STORE_LOCATION");
        afterGame.onPressEnded();
        EXPECT_FALSE(modals->isOpenedAny()) << c.watches;
        ASSERT_EQ(modals->withData.size(), 1u);
        // The window id is the same for both offers; just the data tells the watch from the
        // purchase.
        EXPECT_EQ(modals->withData[0].first, "TIMER");
        EXPECT_EQ(modals->withData[0].second, c.expected) << c.watches;
    }
    // The offer itself spends nothing.
    EXPECT_EQ(user->getCountTooolByType(TypeTool::TIMER), 1);
    EXPECT_TRUE(controller->calls.empty());
}

// The full comparison also fails if the press exits, continues or decides the game besides using
// the watch.
TEST_F(AfterGameCommands, UsingTheWatchClosesEveryWindowAndAsksTheGame) {
    CommandAfterGame afterGame(nullptr, controller);
    modals->opened.insert("TIMER");
    button(*afterGame.getUseWatchData(), "ok")->onPressEnded();
    EXPECT_FALSE(modals->isOpenedAny());
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"tryUseWatchTool"}));
}

TEST_F(AfterGameCommands, BuyingTimeOpensTheLocationStoreOnTheWatches) {
    CommandAfterGame afterGame(nullptr, controller);
    modals->opened.insert("TIMER");
    button(*afterGame.getBuyTimeData(), "ok")->onPressEnded();
    EXPECT_FALSE(modals->isOpened("TIMER"));
    // The order is part of the check: the bank request comes before the location store, which is
    // asked for on its timer section.
    EXPECT_EQ(modals->requestsOf("request"),
              (std::vector<FakeModalWindow::Request>{{"request", "BANK", "crystall"},
                                                     {"request", "STORE_LOCATION", "timer"}}));
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(AfterGameCommands, CommandsOfAGoneGameDoNothing) {
    auto gone = std::make_shared<RecordingController>();
    CommandUseTime use(gone);
    CommandRecallAfterGame recall(gone);
    // A press while the controller is still held shows that the command works, so the silence
    // after the reset can be put down to the controller being gone.
    recall.onPressEnded();
    EXPECT_EQ(gone->calls, (std::vector<std::string>{"makeDecisionAfterGame"}));
    // This drops the test's reference. The commands must not keep the controller alive themselves,
    // or the presses below would still reach it.
    gone.reset();
    modals->opened.insert("TIMER");
    use.onPressEnded();
    recall.onPressEnded();
    // The window stays and closeAll was not called, so the check for a live game has to come
    // before any closing.
    EXPECT_TRUE(modals->isOpened("TIMER"));
    EXPECT_EQ(modals->closeAllCount, 0);
}

}  // namespace
