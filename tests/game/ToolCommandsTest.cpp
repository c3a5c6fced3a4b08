// The tool commands that windows put on their buttons, on the sample pack's
// services and window data, with a window service that records requests.
#include <gtest/gtest.h>

#include <vector>

#include "ServicesTestSupport.h"
#include "pack/DataGame.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "game/CommandAdsForPointer.h"
#include "game/CommandBuyTool.h"
#include "game/CommandOpenAdsWindow.h"
#include "game/CommandOpenUseTool.h"
#include "windows/CommandUseTool.h"
#include "headless/HeadlessBackends.h"
#include "services/IUserService.h"
#include "core/DataModalWindow.h"

using namespace services_test;

namespace {

// Stands in for the command that follows a tool command and counts how often it was run. The using
// line keeps other onPressEnded overloads of the base visible, which the override would otherwise
// hide.
class Counted final : public BaseStrategyBtn {
public:
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override { ++runs; }
    int runs = 0;
};

class ToolCommands : public ::testing::Test {
protected:
    // Search path and language are set before DataGame::Instance() so that the pack is read with
    // both in place. The fake window service is registered after it, so that nothing in this
    // set-up registers another one later.
    void SetUp() override {
        engine::headless::installBackends();
        engine::FileUtils::getInstance().setSearchPaths({LUMIVALE_PACK});
        engine::Device::setLanguage("en");
        installMemoryStore();
        installManualClock();
        DataGame::Instance();
        modals = std::make_shared<FakeModalWindow>();
        // The cast hands the fake over by its interface type; the fixture keeps the same object
        // under its own type to read the records.
        ServiceLocator::Instance()->registerService(std::static_pointer_cast<IServiceModalWindow>(modals));
        user = ServiceLocator::Instance()->getUserService();
    }
    // Adds the difference to the present count, so the starting stock does not matter: with 3
    // owned and 1 wanted it adds -2.
    void setTools(TypeTool tool, int count) {
        user->addCountTooolByType(tool, count - user->getCountTooolByType(tool));
    }
    static std::shared_ptr<IStrategyBtn> button(const DataModalWindow& data, const std::string& path) {
        for (const auto& b : data.getButtons())
            if (b.path == path) return b.item.command;
        return nullptr;
    }
    std::shared_ptr<FakeModalWindow> modals;
    std::shared_ptr<IUserService> user;
};

TEST_F(ToolCommands, UseRunsTheNextCommandOnlyWhenAToolWasSpent) {
    struct Case {
        TypeTool tool;
        int owned;
        int runs;
        int left;
    };
    // Two pointers leave one after a use, the last timer leaves none, and with no timer the next
    // command stays unrun and the count stays at 0 instead of falling to -1.
    const Case cases[] = {
        {TypeTool::POINTER, 2, 1, 1}, {TypeTool::TIMER, 1, 1, 0}, {TypeTool::TIMER, 0, 0, 0}};
    for (const Case& c : cases) {
        setTools(c.tool, c.owned);
        auto next = std::make_shared<Counted>();
        CommandUseTool(next, c.tool).onPressEnded();
        EXPECT_EQ(next->runs, c.runs) << c.owned;
        EXPECT_EQ(user->getCountTooolByType(c.tool), c.left) << c.owned;
    }
}

TEST_F(ToolCommands, BuyRunsTheNextCommandOnlyWhenThePurchaseWentThrough) {
    setTools(TypeTool::POINTER, 0);
    user->addCountCurrencyByType(TypeCurrency::MONET, 100000, false);
    auto next = std::make_shared<Counted>();
    CommandBuyTool(next, TypeTool::POINTER, 1).onPressEnded();
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 1);

    // Adding the negated balance brings each currency to zero, so neither purchase below can be
    // paid for in coins or crystals.
    user->addCountCurrencyByType(TypeCurrency::MONET, -user->getMonet(), false);
    user->addCountCurrencyByType(TypeCurrency::CRYSTALL,
                                 -user->getCountCurrencyByType(TypeCurrency::CRYSTALL), false);
    CommandBuyTool(next, TypeTool::POINTER, 1).onPressEnded();
    CommandBuyTool(next, TypeTool::TIMER, 1).onPressEnded();
    // The three purchases share one counter, so 1 is still the run from the first.
    EXPECT_EQ(next->runs, 1);
    EXPECT_EQ(user->getCountTooolByType(TypeTool::POINTER), 1);
    EXPECT_TRUE(modals->log.empty());
}

TEST_F(ToolCommands, UseToolOfferQueuesTheCoffeeInTheTimerWindow) {
    setTools(TypeTool::ENERGETIC, 1);
    CommandOpenUseTool offer(TypeTool::POINTER);  // the offer is always the coffee's
    offer.onPressEnded();
    ASSERT_EQ(modals->withData.size(), 1u);
    EXPECT_EQ(modals->withData[0].first, "TIMER");
    EXPECT_EQ(modals->withData[0].second, offer.getData());
    // The window is marked open by hand; otherwise the isOpened check below could pass without the
    // button having closed anything.
    modals->opened.insert("TIMER");
    auto ok = button(*offer.getData(), "ok");
    ASSERT_TRUE(ok);
    ok->onPressEnded();
    EXPECT_EQ(user->getCountTooolByType(TypeTool::ENERGETIC), 0);
    EXPECT_FALSE(modals->isOpened("TIMER"));
    // The data set's titles stay.
    for (const auto& b : offer.getData()->getButtons())
        if (b.path == "ok") { EXPECT_EQ(b.item.text, "USE"); }
}

TEST_F(ToolCommands, AdvertOfferClosesWhatIsOpenAndRunsTheChosenCommand) {
    auto ok = std::make_shared<Counted>();
    auto cancel = std::make_shared<Counted>();
    CommandOpenAdsWindow offer(ok, cancel);
    modals->opened.insert("STORE_LOCATION");
    offer.onPressEnded();
    EXPECT_EQ(modals->closeAllCount, 1);
    // One ok and two cancels give different counts, so a mix-up of the two commands would show as
    // 2 and 1.
    button(*offer.getData(), "ok")->onPressEnded();
    button(*offer.getData(), "cancel")->onPressEnded();
    button(*offer.getData(), "cancel")->onPressEnded();
    EXPECT_EQ(ok->runs, 1);
    EXPECT_EQ(cancel->runs, 2);
}

TEST_F(ToolCommands, ReportBackReachesTheActorOnlyWhileItLives) {
    struct Actor final : ActorOnCloseModal {
        void onCancel() override {}
        void onOk() override { ++oks; }
        int oks = 0;
    };
    auto actor = std::make_shared<Actor>();
    CommandAdsForPointer report(actor);
    report.onPressEnded();
    EXPECT_EQ(actor->oks, 1);
    // The test drops its only reference here. The count can no longer be read, so the second press
    // is checked only by returning normally.
    actor.reset();
    report.onPressEnded();  // gone: nothing to call, nothing breaks
}

}  // namespace
