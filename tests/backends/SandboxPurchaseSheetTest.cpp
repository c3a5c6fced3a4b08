// The desktop's stand-in for a phone's purchase sheet: the player buys or
// cancels on it, and only then does the sandbox store answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <mutex>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "GlTestSupport.h"
#include "engine/director/Director.h"
#include "engine/scene/Layer.h"
#include "engine/input/EventDispatcher.h"
#include "engine/plugins/SandboxPurchasePlugin.h"
#include "engine/plugins/SandboxPurchaseSheet.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scheduler/Scheduler.h"
#include "engine/ui/Button.h"
#include "headless/HeadlessBackends.h"

using namespace engine;

namespace {

// Turns the outcome of a purchase into a short string such as "success pouch", so a test can
// compare the whole list at once. The other callbacks are left empty: initialisation, restores and
// product requests leave no entry.
class Recorder final : public IPurchaseListener {
public:
    std::vector<std::string> events;  // from the worker; read after waitUntilIdle
    // Guards events, because add() runs on the plugin's worker while the test's thread calls
    // taken().
    std::mutex mutex;
    void onInitialized(bool) override {}
    void onSuccess(const IapProduct& p) override { add("success " + p.name); }
    void onFailure(const IapProduct& p, const std::string&) override { add("failure " + p.name); }
    void onCanceled(const IapProduct& p) override { add("canceled " + p.name); }
    void onRestored(const IapProduct&) override {}
    void onProductRequestSuccess(const std::vector<IapProduct>&) override {}
    void onProductRequestFailure(const std::string&) override {}
    void onRestoreComplete(bool, const std::string&) override {}
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex);
        // Hands over the list and leaves an empty one behind, so a call returns just what was
        // heard since the previous call. The loop over the cases relies on this to see one entry
        // per case.
        return std::exchange(events, {});
    }

private:
    void add(std::string e) {
        std::lock_guard lock(mutex);
        events.push_back(std::move(e));
    }
};

// Runs the store with one product and the real sheet as its confirm hook, without drawing. Tests
// call purchase(), tap a button of the sheet and read the listener.
class SandboxPurchaseSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        headless::installBackends();
        Director* d = Director::getInstance();
        d->setFrameSize({1480.f, 768.f});
        d->setDesignResolutionSize(1480.f, 768.f, ResolutionPolicy::FixedHeight);
        scene = Scene::create();
        d->runWithScene(scene);
        d->step(1.f / 60.f);
        IapProduct pouch;
        pouch.name = "pouch";
        pouch.title = "Pouch of crystals";
        pouch.localizedPrice = "$0.99";
        plugin = std::make_shared<SandboxPurchasePlugin>(std::vector<IapProduct>{pouch}, std::chrono::milliseconds(0));
        // Hook and listener are in place before init(), and the wait afterwards lets the start-up
        // work finish, so a test begins with an idle plugin.
        plugin->setConfirmHook(SandboxPurchaseSheet::hook());
        plugin->setListener(listener);
        plugin->init();
        plugin->waitUntilIdle();
    }
    void TearDown() override {
        plugin.reset();
        Director::destroyInstance();
    }
    // An ASSERT in this helper returns from the helper only. The calling test goes on after a
    // missing sheet or button, and its own expectations then fail as well.
    void tapNamed(const char* name) {
        Node* sheet = SandboxPurchaseSheet::current();
        ASSERT_NE(sheet, nullptr);
        Node* button = sheet->getChildByName(name);
        ASSERT_NE(button, nullptr) << name;
        // The position is relative to the sheet but is used as a design point, which holds as long
        // as the sheet sits unscaled at the origin.
        const Vec2 p = button->getPosition();
        auto& events = Director::getInstance()->getEventDispatcher();
        events.dispatchTouchAtDesignPoint(TouchPhase::Began, 1, p);
        events.dispatchTouchAtDesignPoint(TouchPhase::Ended, 1, p);
        Director::getInstance()->step(1.f / 60.f);
        // The store answers from its worker, so the tap is complete only once that is idle;
        // without the wait the caller could read the listener too early.
        plugin->waitUntilIdle();
    }
    // Looks at the sheet's direct children only, so a caption nested inside a button is not found.
    // Without a sheet the list is empty.
    std::vector<std::string> texts() {
        std::vector<std::string> out;
        if (Node* sheet = SandboxPurchaseSheet::current())
            for (const auto& child : sheet->getChildren())
                if (auto* label = dynamic_cast<Label*>(child.get())) out.push_back(label->getString());
        return out;
    }

    std::shared_ptr<Scene> scene;
    std::shared_ptr<Recorder> listener = std::make_shared<Recorder>();
    std::shared_ptr<SandboxPurchasePlugin> plugin;
};

}  // namespace

TEST_F(SandboxPurchaseSheetTest, ThePlayerBuysOrCancelsOnTheSheetBeforeTheStoreAnswers) {
    // The order of the cases matters: both use the same plugin and nothing finishes the bought
    // transaction. Cancelling first leaves 0 pending, then buying leaves 1; the other way round,
    // the cancel case would still find 1.
    struct Case {
        const char* button;
        const char* heard;
        size_t pending;
    } cases[] = {{"cancel", "canceled pouch", 0}, {"buy", "success pouch", 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        plugin->purchase("pouch");
        // This returns although the player has not answered yet, so an open sheet does not count
        // as work in progress.
        plugin->waitUntilIdle();
        ASSERT_NE(SandboxPurchaseSheet::current(), nullptr);
        const auto shown = texts();
        EXPECT_NE(std::find(shown.begin(), shown.end(), "Pouch of crystals"), shown.end());
        EXPECT_NE(std::find(shown.begin(), shown.end(), "$0.99"), shown.end());
        EXPECT_TRUE(listener->taken().empty()) << "nothing is paid while the sheet is up";
        tapNamed(c.button);
        EXPECT_EQ(listener->taken(), std::vector<std::string>{c.heard});
        EXPECT_EQ(SandboxPurchaseSheet::current(), nullptr);
        EXPECT_EQ(plugin->pendingTransactions().size(), c.pending);
    }
}

TEST_F(SandboxPurchaseSheetTest, ASheetLeftByAReplacedSceneCancelsItsPurchase) {
    plugin->purchase("pouch");
    // There is no wait before this check: the sheet has to be up by the time purchase() returns.
    ASSERT_NE(SandboxPurchaseSheet::current(), nullptr);
    // The fixture's own pointer keeps the old scene alive, so the cancellation cannot depend on
    // that scene being destroyed.
    Director::getInstance()->replaceScene(Scene::create());
    Director::getInstance()->step(1.f / 60.f);
    Director::getInstance()->step(1.f / 60.f);
    plugin->waitUntilIdle();
    EXPECT_EQ(listener->taken(), std::vector<std::string>{"canceled pouch"});
    EXPECT_TRUE(plugin->pendingTransactions().empty());
}

namespace {
class SandboxPurchaseSheetDrawing : public gl_test::OffscreenTest {};
}  // namespace

// Drawn over the scene like the sandbox advert: a dimmed scene, a light
// sheet rising from the bottom edge, a green Buy plate right of the centre
// and a grey Cancel plate left of it.
TEST_F(SandboxPurchaseSheetDrawing, TheSheetCoversTheSceneWithItsPanelAndButtons) {
    headless::installBackends();
    auto scene = Scene::create();
    auto floor = LayerColor::create(Color4B{200, 40, 40, 255}, 1480.f, 768.f);
    scene->addChild(floor);
    Director::getInstance()->runWithScene(scene);
    Director::getInstance()->step(1.f / 60.f);
    IapProduct product;
    product.name = "pouch";
    product.title = "Pouch of crystals";
    product.localizedPrice = "$0.99";
    SandboxPurchaseSheet::show(product, [](PurchaseOutcome) {});
    host_->renderFrame();
    const Color4B dimmed = designPixel(100.f, 700.f);
    // The floor's red is 200 when nothing lies over it, so a value below 120 shows that it was
    // darkened.
    EXPECT_LT(dimmed.r, 120) << "the scene above the sheet is dimmed";
    const Color4B panel = designPixel(400.f, 300.f);
    EXPECT_GT(panel.r, 230);
    // The floor has a blue of only 40, so this tells the light panel from the bare floor, which a
    // check of red alone would do less clearly.
    EXPECT_GT(panel.b, 230);
    const Color4B buy = designPixel(740.f + 150.f + 100.f, 70.f);
    EXPECT_GT(buy.g, buy.r + 50) << "green Buy plate";
    const Color4B cancel = designPixel(740.f - 150.f - 100.f, 70.f);
    // In a grey, red and blue are close together. The bare floor would fail here with a difference
    // of 160.
    EXPECT_NEAR(cancel.r, cancel.b, 30) << "grey Cancel plate";
}
