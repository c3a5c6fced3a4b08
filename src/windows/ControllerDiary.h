#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameFacts.h"
#include "windows/IModalController.h"
#include "core/IStrategyBtn.h"

enum class FlipDirection { PREV = 0, NEXT = 1 };

// One page of the diary: an open entry's text, picture and header.
struct PageDiaryStruct {
    std::string text;
    std::string picture;
    std::string header;
};

class IControllerDiary {
public:
    virtual ~IControllerDiary() = default;
    virtual void init() = 0;
    virtual void onFlip(FlipDirection direction) = 0;
};

// Controller of the diary ("DIARY_MODAL"): the open entries, oldest first,
// one page at a time. It is also the window's command before open: every
// opening re-reads the entries and shows the page at the current index,
// which survives closing and reopening. The request "last" moves to the
// newest page for the next opening (a new entry just opened).
class ControllerDiary final : public IControllerDiary, public IModalController, public BaseStrategyBtn {
public:
    static constexpr const char* kWindow = facts::window::kDiary;
    static constexpr const char* kPageSound = "music/effects/sound_change_page_diary.mp3";
    static constexpr const char* kNextOn = "modals/diary/next.png";
    static constexpr const char* kNextOff = "modals/diary/next_off.png";
    static constexpr const char* kPrevOn = "modals/diary/prev.png";
    static constexpr const char* kPrevOff = "modals/diary/prev_off.png";

    void init() override;
    void onFlip(FlipDirection direction) override;
    void beforeOpen() override {}
    void beforeClose() override {}
    void sendRequest(const std::string& request) override;
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

    int getCurrentIndex() const { return index_; }
    const std::vector<PageDiaryStruct>& getPages() const { return pages_; }

private:
    void reInit();
    void setCurrentpageInDiary();
    bool tryFlipNext();
    bool tryFlipPrev();

    std::vector<PageDiaryStruct> pages_;
    int index_ = 0;
};

// A page-turn button: turns the page while the diary's controller exists.
class CommandFlip final : public BaseStrategyBtn {
public:
    CommandFlip(FlipDirection direction, const std::shared_ptr<IControllerDiary>& controller)
        : direction_(direction), controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    FlipDirection direction_;
    std::weak_ptr<IControllerDiary> controller_;
};
