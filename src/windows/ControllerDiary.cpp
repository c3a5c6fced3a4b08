/*
 * Copies the opened diary entries from the suget service into pages_ and writes the page at index_
 * into the diary window. Presses, flips and the "last" request rebuild pages_ first, so they work
 * on the current entries. index_ outlives each rebuild, so the diary reopens where it was left.
 */
#include "windows/ControllerDiary.h"

#include "core/ServiceLocator.h"
#include "audio/IAudioService.h"
#include "services/IServiceSuget.h"
#include "services/SugetItem.h"
#include "core/IServiceModalWindow.h"

// Leaves pages_ empty when the service is missing and does not touch index_; the range check is
// left to setCurrentpageInDiary.
void ControllerDiary::reInit() {
    pages_.clear();
    auto suget = ServiceLocator::Instance()->getServiceSuget();
    if (!suget) return;
    for (const auto& entry : suget->getAllOpenSugetItemsInAscOrder())
        if (entry) pages_.push_back({entry->getTextDiary(), entry->getSpriteDiary(), entry->getTextHeader()});
}

void ControllerDiary::setCurrentpageInDiary() {
    // With no entries the window keeps what it showed, and no page sound is played.
    if (pages_.empty()) return;
    // Fewer entries than when the index was set: start again at the first.
    if (index_ < 0 || index_ >= static_cast<int>(pages_.size())) index_ = 0;
    auto* locator = ServiceLocator::Instance();
    if (auto audio = locator->getServiceAudio()) audio->playEffect(kPageSound);
    auto modals = locator->getServiceModalsWindow();
    if (!modals) return;
    const PageDiaryStruct& page = pages_[static_cast<size_t>(index_)];
    modals->loadDeferredScrollText(kWindow, "scroll", page.text);
    modals->loadTextureToSprite(kWindow, "page", page.picture);
    modals->loadDeferredText(kWindow, "header", page.header);
    // An arrow with no page that way looks it: grey, flat and hollow.
    const bool hasNext = index_ < static_cast<int>(pages_.size()) - 1;
    // With three pages, index 0 lights only the next arrow, index 1 both, and index 2 only the
    // previous one.
    const bool hasPrev = index_ > 0;
    modals->loadTexturesToBtn(kWindow, "btn_next", hasNext ? kNextOn : kNextOff, hasNext ? kNextOn : kNextOff);
    modals->loadTexturesToBtn(kWindow, "btn_prev", hasPrev ? kPrevOn : kPrevOff, hasPrev ? kPrevOn : kPrevOff);
}

void ControllerDiary::init() { setCurrentpageInDiary(); }

void ControllerDiary::onPressEnded() {
    reInit();
    init();
}

bool ControllerDiary::tryFlipNext() {
    // The cast to int matters for an empty list: the bound becomes -1 and the flip is refused,
    // where an unsigned size would wrap to a huge number.
    if (index_ >= static_cast<int>(pages_.size()) - 1) return false;
    ++index_;
    setCurrentpageInDiary();
    return true;
}

bool ControllerDiary::tryFlipPrev() {
    if (index_ <= 0) return false;
    --index_;
    setCurrentpageInDiary();
    return true;
}

void ControllerDiary::onFlip(FlipDirection direction) {
    reInit();
    if (direction == FlipDirection::NEXT)
        tryFlipNext();
    else if (direction == FlipDirection::PREV)
        tryFlipPrev();
}

// Only moves the index and shows nothing itself: with four entries it becomes 3, and the next
// onPressEnded shows that page.
void ControllerDiary::sendRequest(const std::string& request) {
    if (request != "last") return;
    reInit();
    // With no pages this is -1, which the next showing reads as the first.
    index_ = static_cast<int>(pages_.size()) - 1;
}

void CommandFlip::onPressEnded() {
    if (auto controller = controller_.lock()) controller->onFlip(direction_);
}
