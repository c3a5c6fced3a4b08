// The diary's controller over a diary whose entries the test chooses: which
// page an opening shows when entries were added or went away.
#include <gtest/gtest.h>

#include "ServicesTestSupport.h"
#include "audio/AudioServiceImpl.h"
#include "engine/audio/AudioEngine.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "services/IServiceSuget.h"
#include "services/SugetItem.h"
#include "windows/ControllerDiary.h"

using namespace services_test;

namespace {

// Its entries change only when a test sets them; recalculating does nothing, so the controller
// alone decides which page is shown.
class ChosenDiary final : public IServiceSuget {
public:
    std::vector<std::shared_ptr<SugetItem>> open;
    void recalculateStatusItems() override {}
    std::vector<std::shared_ptr<SugetItem>> getAllOpenSugetItemsInAscOrder() override { return open; }
    // Rebuilds the list from 0, so entries keep their texts when the number changes: going from 2
    // to 3 adds "text2" after "text0" and "text1", and going from 3 to 1 leaves "text0".
    void setPages(int n) {
        open.clear();
        for (int i = 0; i < n; ++i) {
            const std::string id = std::to_string(i);
            open.push_back(std::make_shared<SugetItem>(std::vector<SugetItemData>{}, id, "text" + id, "picture" + id,
                                                       "header" + id));
        }
    }
};

class DiaryController : public ::testing::Test {
protected:
    void SetUp() override {
        audio = std::make_shared<engine::RecordingAudioEngine>();
        engine::Audio::install(audio);
        auto* locator = ServiceLocator::Instance();
        locator->registerService(std::shared_ptr<IAudioService>(std::make_shared<AudioServiceImpl>()));
        locator->registerService(std::shared_ptr<IServiceModalWindow>(modals));
        locator->registerService(std::shared_ptr<IServiceSuget>(diary));
    }
    void TearDown() override { engine::Audio::install(nullptr); }

    // The text last put on the diary's page, or "" when none was.
    std::string shownText() const {
        // Walks through all recorded changes and keeps the last match, since earlier pages stay in
        // the list. A change holds its kind, the window, the node and the new text, in that order.
        std::string last;
        for (const auto& change : modals->deferredChanges)
            if (change[0] == "scroll" && change[1] == "DIARY_MODAL" && change[2] == "scroll") last = change[3];
        return last;
    }

    std::shared_ptr<engine::RecordingAudioEngine> audio;
    std::shared_ptr<FakeModalWindow> modals = std::make_shared<FakeModalWindow>();
    std::shared_ptr<ChosenDiary> diary = std::make_shared<ChosenDiary>();
    // Built together with the fixture, before SetUp registers any service, so the controller's
    // constructor cannot count on finding them.
    std::shared_ptr<ControllerDiary> controller = std::make_shared<ControllerDiary>();
};

}  // namespace

TEST_F(DiaryController, ANewEntryIsShownAtTheNextOpeningNotBefore) {
    diary->setPages(2);
    controller->onPressEnded();
    EXPECT_EQ(shownText(), "text0");
    diary->setPages(3);
    // Removes the "text0" of the first opening, so that an empty result below means the request
    // itself put nothing on the page.
    modals->deferredChanges.clear();

    controller->sendRequest("last");
    EXPECT_EQ(shownText(), "");
    controller->onPressEnded();
    // The last of three pages has index 2.
    EXPECT_EQ(shownText(), "text2");
}

TEST_F(DiaryController, AnIndexPastTheEntriesShowsTheFirstPage) {
    diary->setPages(3);
    controller->sendRequest("last");
    // The last page of three would be index 2, but with one entry left only index 0 exists, so the
    // opening has to fall back to it.
    diary->setPages(1);

    controller->onPressEnded();

    EXPECT_EQ(shownText(), "text0");
    EXPECT_EQ(controller->getCurrentIndex(), 0);
}

TEST_F(DiaryController, PageTurnsStopAtBothEndsWithoutASound) {
    diary->setPages(2);
    controller->onPressEnded();
    // Drops sounds made by the opening, so the counts below start from zero.
    audio->clear();
    struct Step {
        FlipDirection direction;
        const char* shown;
        size_t sounds;
    };
    // The third value is the running total of sounds. PREV on page 0 stays silent at 0; NEXT
    // reaches page 1 and makes it 1; NEXT on the last page changes neither; PREV goes back to page
    // 0 and makes it 2.
    const Step steps[] = {{FlipDirection::PREV, "text0", 0},
                          {FlipDirection::NEXT, "text1", 1},
                          {FlipDirection::NEXT, "text1", 1},
                          {FlipDirection::PREV, "text0", 2}};
    for (const Step& step : steps) {
        CommandFlip(step.direction, controller).onPressEnded();
        EXPECT_EQ(shownText(), step.shown);
        EXPECT_EQ(audio->effectPaths().size(), step.sounds);
    }
}

TEST_F(DiaryController, APageButtonWhoseDiaryIsGoneDoesNothing) {
    diary->setPages(2);
    CommandFlip flip(FlipDirection::NEXT, controller);
    // Gives up the fixture's reference after the button was made, so the press comes when the
    // diary is gone and must cause neither a page change nor a sound.
    controller.reset();
    flip.onPressEnded();
    EXPECT_TRUE(modals->deferredChanges.empty());
    EXPECT_TRUE(audio->effectPaths().empty());
}
