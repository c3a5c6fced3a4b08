// Diary entries opening by their demands, with their pages and windows.

#include <gtest/gtest.h>

#include "ModalTestSupport.h"
#include "ServicesTestSupport.h"
#include "engine/files/FileUtils.h"
#include "engine/platform/Device.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/Sprite.h"
#include "core/Constants.h"
#include "services/ServiceDemandForOpenSuget.h"
#include "services/ServiceLocations.h"
#include "services/ServiceSuget.h"
#include "windows/ServiceDefaultModalDataImpl.h"

using namespace services_test;

namespace {

// These tests drive the diary's entry service with fake progress, a recording modal service and an
// in-memory settings store. A recalculation asks the demand service which closed entries may open
// now, numbers those entries in the store and queues their story windows and the diary. Tests then
// read the outcome from three places: the list of open entries, the stored page keys and the modal
// log. The service locator ties the services together, so SetUp registers them before a test calls
// any of them. The later tests send queued stories through the real window service, and make store
// writes fail to show that an opening lands whole or not at all.
class Diary : public ::testing::Test {
protected:
    void SetUp() override {
        // Kept as a member so that tests can read the raw keys behind the service, and wrap or
        // replace the store later.
        memory = installMemoryStore();
        installManualClock();
        economy = registerEconomy();
        // Story texts and pictures are translation keys.
        engine::Device::setLanguage("en");
        engine::FileUtils::getInstance().setSearchPaths({std::string(LUMIVALE_FIXTURES) + "/services/res"});
        progress = std::make_shared<FakeProgress>();
        auto* locator = ServiceLocator::Instance();
        locator->registerService(std::static_pointer_cast<IServiceProgressLocation>(progress));
        // The location starts closed with zero demands, so a test can open it with a single
        // tryOpenLocation call and no further preparation.
        locator->registerService(std::static_pointer_cast<IServiceLocations>(std::make_shared<ServiceLocations>(
            std::map<std::string, DemandForLocation>{{"harbour", {0.0f, 0}}},
            std::map<std::string, bool>{{"harbour", false}})));
        // One entry per way of opening: open from the start, opened by flag, opened by its
        // location, opened by stars. No test gives the garden 9 stars, so the entries asking for 9
        // show that the flag or the location is enough by itself.
        locator->registerService(
            std::static_pointer_cast<IServiceDemandOpenSuget>(std::make_shared<ServiceDemandForOpenSuget>(
                std::vector<DemandItem>{DemandItem("prologue", true, "garden", 9, "", false),
                                        DemandItem("arrival", false, "garden", 9, "", true),
                                        DemandItem("letter", false, "garden", 9, "", true),
                                        DemandItem("harbour", false, "garden", 9, "harbour", false),
                                        DemandItem("two_stars", false, "garden", 2, "", false)})));
        // Derives an entry's own keys from its id: "arrival" gets text_arrival, diary/arrival.png
        // and header_arrival. The story windows come separately, in items.
        auto entry = [](const std::string& id, std::vector<SugetItemData> items) {
            return std::make_shared<SugetItem>(std::move(items), id, "text_" + id, "diary/" + id + ".png",
                                               "header_" + id);
        };
        // Only the first two entries have stories. The prologue's must never be queued, arrival's
        // two must be, and the empty lists show that an entry can open without a story window.
        suget = std::make_shared<ServiceSuget>(std::vector<std::shared_ptr<SugetItem>>{
            entry("prologue", {SugetItemData("pic_prologue", "story_prologue", "modal", "img", "list", "STORY")}),
            entry("arrival", {SugetItemData("pic_arrival", "story_arrival", "modal", "img", "list", "STORY"),
                              SugetItemData("", "story_arrival_2", "modal", "img", "list", "STORY")}),
            entry("letter", {}),
            entry("harbour", {}),
            entry("two_stars", {})});
        locator->registerService(std::static_pointer_cast<IServiceSuget>(suget));

        // The story window's own data set: a close button, a title, a frame
        // picture and a placeholder text that each entry's story replaces.
        DataModals story;
        // The null first argument leaves the button without a picture of its own; the test on
        // story windows checks that its path and text survive the merge.
        story.addBtnHandlers("btn_close", ItemForBtn(nullptr, "close"));
        story.addTextHandlers("title", "story_title");
        story.addSpriteHandlers("frame", "ui/frame.png");
        story.addScrollHandlers("list", "placeholder");
        story.setIsSwallowTouch(false);
        story.setAnimatedNode("panel");
        locator->registerService(std::static_pointer_cast<IServiceDefaultModalData>(
            std::make_shared<ServiceDefaultModalDataImpl>(std::map<std::string, DataModals>{{"STORY", story}})));
    }

    // Keeps the service's order, so comparing the result checks the order of opening as well as
    // membership.
    std::vector<std::string> openIds() {
        std::vector<std::string> ids;
        for (const auto& item : suget->getAllOpenSugetItemsInAscOrder()) ids.push_back(item->getId());
        return ids;
    }
    // Reads the stored page directly. -1 means the key was never written, which tells an
    // unnumbered entry from one with a page.
    int page(const std::string& id) {
        return memory->getIntegerForKey(Constants::getPrefixNumberPageInDiary() + id, -1);
    }

    // The tests' handles on the state behind the services: stored values, the modal log, star
    // counts and the entry service itself.
    std::shared_ptr<engine::MemorySettingsStore> memory;
    EconomyServices economy;
    std::shared_ptr<FakeProgress> progress;
    std::shared_ptr<ServiceSuget> suget;
};

using R = FakeModalWindow::Request;
using Pairs = std::vector<std::pair<std::string, std::string>>;

// Reduces the scroll handlers to plain string pairs, so a whole list can be compared at once,
// order included.
Pairs scrollsOf(const DataModalWindow& data) {
    Pairs out;
    for (const auto& s : data.getScrolls()) out.push_back({s.listView, s.key});
    return out;
}
// Pairs the node path with its texture; an extra or missing picture changes the length and fails
// the comparison.
Pairs spritesOf(const DataModalWindow& data) {
    Pairs out;
    for (const auto& s : data.getSprites()) out.push_back({s.path, s.texture});
    return out;
}
// Pairs the node path with the text key.
Pairs textsOf(const DataModalWindow& data) {
    Pairs out;
    for (const auto& t : data.getTexts()) out.push_back({t.path, t.key});
    return out;
}

}  // namespace

// Before the first recalculation only the entry marked open is listed: a met demand alone opens
// nothing until the service is asked.
TEST_F(Diary, FlaggedEntriesOpenWithConsecutivePagesAndTheirWindows) {
    EXPECT_EQ(openIds(), (std::vector<std::string>{"prologue"}));
    suget->recalculateStatusItems();
    EXPECT_EQ(page("arrival"), 1);
    EXPECT_EQ(page("letter"), 2);
    // The counter holds the last page given out, so it equals the page of the newest entry.
    EXPECT_EQ(memory->getIntegerForKey(Constants::getKeyCountCurrentPageInDiary(), -1), 2);
    // Open from the start: listed first, never numbered, its story never shown.
    EXPECT_EQ(openIds(), (std::vector<std::string>{"prologue", "arrival", "letter"}));
    EXPECT_EQ(page("prologue"), -1);

    // Arrival accounts for the two story windows, queued ahead of the diary so that they are read
    // first. Letter has no story and adds only a diary request. Two entries opened, so the diary
    // is asked for its last page and queued twice.
    EXPECT_EQ(economy.modals->log, (std::vector<R>{{"putInQueue", "modal", "<data>"},
                                                   {"putInQueue", "modal", "<data>"},
                                                   {"request", "DIARY_MODAL", "last"},
                                                   {"putInQueue", "DIARY_MODAL", "MODAL_DIARY_DATA"},
                                                   {"request", "DIARY_MODAL", "last"},
                                                   {"putInQueue", "DIARY_MODAL", "MODAL_DIARY_DATA"}}));

    // Nothing new: no window at all.
    economy.modals->log.clear();
    // The flags of arrival and letter are still set, but both entries are open by now, so they are
    // neither renumbered nor announced again.
    suget->recalculateStatusItems();
    EXPECT_TRUE(economy.modals->log.empty());
}

// The first recalculation uses up pages 1 and 2 for arrival and letter while the location is still
// closed.
TEST_F(Diary, EntryOpensWithItsLocation) {
    suget->recalculateStatusItems();
    EXPECT_EQ(page("harbour"), -1);
    ASSERT_TRUE(ServiceLocator::Instance()->getServiceLocations()->tryOpenLocation("harbour"));
    suget->recalculateStatusItems();
    // Numbering carries on across recalculations: the stored counter stood at 2, so this entry
    // gets 3.
    EXPECT_EQ(page("harbour"), 3);
    // The newest page comes last in the list.
    EXPECT_EQ(openIds().back(), "harbour");
}

// The demand is tested for equality, not for a minimum: 1 and 3 stars both fail where 2 succeeds.
TEST_F(Diary, StarDemandMeansExactlyThatManyStars) {
    auto demands = ServiceLocator::Instance()->getServiceDemandSuget();
    progress->stars["garden"] = 1;
    EXPECT_FALSE(demands->canOpen("two_stars"));
    progress->stars["garden"] = 3;  // went past without a menu visit at 2
    EXPECT_FALSE(demands->canOpen("two_stars"));
    progress->stars["garden"] = 2;
    // This call has a side effect: a true answer also marks the entry open, so the order of these
    // calls matters.
    EXPECT_TRUE(demands->canOpen("two_stars"));
    // Opened once; the answer is "opens now", so never again.
    EXPECT_FALSE(demands->canOpen("two_stars"));
    progress->stars["garden"] = 3;
    // Open is a lasting state: moving on to 3 stars does not close the entry again.
    EXPECT_TRUE(demands->isOpen("two_stars"));
}

// An unknown id is an ordinary question here: it reads as closed, and its demand comes back with
// an empty id that callers can test for.
TEST_F(Diary, UnknownEntryHasAnEmptyDemand) {
    auto demands = ServiceLocator::Instance()->getServiceDemandSuget();
    EXPECT_FALSE(demands->isOpen("missing"));
    EXPECT_TRUE(demands->getDemandItemByid("missing").sugetId.empty());
    EXPECT_EQ(demands->getDemandItemByid("two_stars").starOnLocationValue, 2);
}

TEST_F(Diary, StoryWindowsAreQueuedWithTheirDataSetCarryingTheEntrysStory) {
    suget->recalculateStatusItems();
    const auto& requests = economy.modals->withData;
    // Must stop the test on failure, because the loop below uses the same index for the requests
    // and the two cases.
    ASSERT_EQ(requests.size(), 2u);

    struct Case {
        const char* what;
        Pairs scrolls;
        Pairs sprites;
    };
    const Case cases[] = {
        // Text and picture are translated; the entry's text replaces the
        // placeholder, its picture joins the data set's own.
        {"first story window", {{"list", "We reached the island at dawn."}},
         {{"frame", "ui/frame.png"}, {"img", "diary/en/arrival.png"}}},
        // No picture key: the data set's pictures only; an untranslated key
        // stands as it is.
        {"second story window", {{"list", "story_arrival_2"}}, {{"frame", "ui/frame.png"}}},
    };
    for (size_t i = 0; i < requests.size(); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(requests[i].first, "modal");
        const DataModalWindow& data = *requests[i].second;
        EXPECT_EQ(scrollsOf(data), cases[i].scrolls);
        EXPECT_EQ(spritesOf(data), cases[i].sprites);
        // The rest of the data set comes along unchanged.
        EXPECT_EQ(textsOf(data), (Pairs{{"title", "story_title"}}));
        // Guards the element access that follows; an empty list would otherwise be indexed.
        ASSERT_EQ(data.getButtons().size(), 1u);
        EXPECT_EQ(data.getButtons()[0].path, "btn_close");
        EXPECT_EQ(data.getButtons()[0].item.text, "close");
        EXPECT_FALSE(data.isSwallow());
        EXPECT_EQ(data.getAnimatedNode(), "panel");
    }
    // The data are complete when queued: opening changes nothing more.
    economy.modals->openAllQueued();
    // Nothing is put off until the window opens, so a later entry's story cannot alter one that is
    // already waiting.
    EXPECT_TRUE(economy.modals->deferredChanges.empty());
}

// Through the real window service: two story windows of one entry queued for
// the same window each open with their own text and picture.
class DiaryStoryWindows : public modaltest::ModalFixture {};

TEST_F(DiaryStoryWindows, EachQueuedStoryOpensWithItsOwnTextAndPicture) {
    const std::string window = "INFO_WITH_THREE_BTNS";
    auto* locator = ServiceLocator::Instance();
    // No location and no stars are asked for; the flag alone opens the entry.
    locator->registerService(
        std::static_pointer_cast<IServiceDemandOpenSuget>(std::make_shared<ServiceDemandForOpenSuget>(
            std::vector<DemandItem>{DemandItem("voyage", false, "", 0, "", true)})));
    auto suget = std::make_shared<ServiceSuget>(std::vector<std::shared_ptr<SugetItem>>{std::make_shared<SugetItem>(
        std::vector<SugetItemData>{
            SugetItemData("pictures/coin.svg", "The first page", window, "panel.sprite", "list_desc", "NO_SUCH_DATA"),
            SugetItemData("pictures/button.svg", "The second page", window, "panel.sprite", "list_desc",
                          "NO_SUCH_DATA")},
        "voyage", "text_voyage", "diary/voyage.png", "header_voyage")});
    // With no other window in the way, the first story opens during this call and the second waits
    // in the queue.
    suget->recalculateStatusItems();

    // Looks the node up afresh on each call, since the window is opened again between the checks.
    // A missing node or one of another kind gives null, which then fails the comparison.
    auto textureOf = [&] {
        auto* sprite = dynamic_cast<engine::Sprite*>(node(window, "panel.sprite"));
        return sprite ? sprite->getTexture() : nullptr;
    };
    auto& textures = engine::TextureCache::getInstance();
    ASSERT_TRUE(modals_->isOpened(window));
    EXPECT_EQ(modaltest::textOf(node(window, "list_desc.txt")), "The first page");
    // Compares texture pointers from the shared cache, so it proves which picture is shown, not
    // merely that there is one.
    EXPECT_EQ(textureOf(), textures.getTextureForKey("pictures/coin.svg"));

    modals_->close(window);
    // Closing the first window lets the queued one open under the same name, so the name reads as
    // open again straight away.
    ASSERT_TRUE(modals_->isOpened(window));
    EXPECT_EQ(modaltest::textOf(node(window, "list_desc.txt")), "The second page");
    EXPECT_EQ(textureOf(), textures.getTextureForKey("pictures/button.svg"));
}

// Opening an entry writes its open flag, the page counter and its page:
// cut short at any of them, the entry stays closed, no page is used up and
// no window opens; the next recalculation opens it whole.
TEST_F(Diary, OpeningCutShortAtAnyWriteLeavesTheEntryClosed) {
    // One round for each of the three writes, so the failure falls before, between and after the
    // others.
    for (int cut = 1; cut <= 3; ++cut) {
        SCOPED_TRACE("write " + std::to_string(cut));
        // A fresh store per round keeps the rounds independent; the failing wrapper then sits on
        // top of it, and the checks read what really reached the store underneath.
        memory = installMemoryStore();
        economy.modals->log.clear();
        auto failing = std::make_shared<FailingStore>(memory);
        engine::Settings::install(failing);
        failing->failWriteNumber(cut);
        // The error reaches the caller instead of being swallowed, and it ends the recalculation
        // before letter gets its turn.
        EXPECT_THROW(suget->recalculateStatusItems(), std::runtime_error);
        EXPECT_EQ(openIds(), std::vector<std::string>{"prologue"});
        EXPECT_EQ(memory->getIntegerForKey(Constants::getKeyCountCurrentPageInDiary(), -1), -1);
        EXPECT_EQ(page("arrival"), -1);
        EXPECT_TRUE(economy.modals->log.empty());
        // The transaction was closed on the way out; one left open would swallow later writes into
        // it.
        EXPECT_EQ(memory->transactionDepth(), 0);
    }
    // Puts the plain store back without clearing it, and the same service object is used again.
    // Pages 1 and 2 therefore show that neither the store nor the service kept a trace of the
    // failed attempts.
    engine::Settings::install(memory);
    suget->recalculateStatusItems();
    EXPECT_EQ(page("arrival"), 1);
    EXPECT_EQ(page("letter"), 2);
}
