// The diary window on the real pack: the open entries in the order they
// opened, the newest page after an entry opens, and the page buttons at
// both ends.
#include <gtest/gtest.h>

#include "WindowsTestSupport.h"
#include "content/Translator.h"
#include "services/IServiceSuget.h"

using namespace windowstest;

namespace {

constexpr const char* kDiary = "DIARY_MODAL";
constexpr const char* kPageSound = "music/effects/sound_change_page_diary.mp3";

class DiaryWindow : public WindowsFixture {
protected:
    std::string header() const { return text(kDiary, "header"); }
    std::string page() const { return text(kDiary, "scroll.txt"); }
    static std::string tr(const std::string& key) { return Translator::getInstance()->t(key); }
    long pageSounds() const {
        const auto all = effects();
        return std::count(all.begin(), all.end(), kPageSound);
    }
    // Opens the entries whose demands are met, then closes the story windows
    // one after another until the diary shows.
    void openNewEntriesAndReadStories() {
        ServiceLocator::Instance()->getServiceSuget()->recalculateStatusItems();
        for (int guard = 0; guard < 10 && !modals_->isOpened(kDiary); ++guard) {
            ASSERT_TRUE(modals_->isOpenedAny());
            ASSERT_TRUE(modals_->isOpened("CLOSE_NOTE_MODAL"));
            tap("CLOSE_NOTE_MODAL", "menu");
        }
        ASSERT_TRUE(modals_->isOpened(kDiary));
    }
};

}  // namespace

TEST_F(DiaryWindow, AFreshPlayersDiaryShowsItsOnlyPageAndTheButtonsDoNothing) {
    loadPack();
    ASSERT_TRUE(modals_->tryOpen(kDiary, "MODAL_DIARY_DATA"));
    EXPECT_EQ(header(), tr("diary_cover_header"));
    EXPECT_EQ(page(), tr("diary_cover_text"));
    audioEngine_->clear();

    for (const char* button : {"btn_next", "btn_prev"}) {
        tap(kDiary, button);
        EXPECT_EQ(header(), tr("diary_cover_header")) << button;
        EXPECT_EQ(pageSounds(), 0) << button;
    }
}

TEST_F(DiaryWindow, ANewEntryOpensTheDiaryAtItsPageAfterItsStory) {
    loadPack();
    openNewEntriesAndReadStories();
    EXPECT_EQ(header(), tr("diary_prologue_header"));
    audioEngine_->clear();

    tap(kDiary, "btn_next");  // already the newest page
    EXPECT_EQ(header(), tr("diary_prologue_header"));
    EXPECT_EQ(pageSounds(), 0);

    tap(kDiary, "btn_prev");  // the older entry comes first
    EXPECT_EQ(header(), tr("diary_cover_header"));
    EXPECT_EQ(page(), tr("diary_cover_text"));
    EXPECT_EQ(pageSounds(), 1);

    tap(kDiary, "btn_prev");
    EXPECT_EQ(header(), tr("diary_cover_header"));
    EXPECT_EQ(pageSounds(), 1);

    // Closed on the first page, it reopens there.
    tap(kDiary, "menu");
    ASSERT_FALSE(modals_->isOpened(kDiary));
    ASSERT_TRUE(modals_->tryOpen(kDiary, "MODAL_DIARY_DATA"));
    EXPECT_EQ(header(), tr("diary_cover_header"));
}

TEST_F(DiaryWindow, WithNoOpenEntryTheDiaryOpensAsItsLayoutIsAndTheButtonsDoNothing) {
    test_support::TempDir pack;
    pack.write("data/services/suget_demand/service.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<demands>
  <demand suget_id="cover" isopen="0" can_open="0">
    <star_on_location id="" value="-1"/>
    <can_open_location id=""/>
  </demand>
</demands>)");
    loadPack(pack.path().string());
    ASSERT_TRUE(ServiceLocator::Instance()->getServiceSuget()->getAllOpenSugetItemsInAscOrder().empty());
    audioEngine_->clear();

    ASSERT_TRUE(modals_->tryOpen(kDiary, "MODAL_DIARY_DATA"));
    EXPECT_EQ(header(), "");
    tap(kDiary, "btn_next");
    tap(kDiary, "btn_prev");
    EXPECT_EQ(header(), "");
    EXPECT_EQ(pageSounds(), 0);
}
