#include "services/SugetItemData.h"

#include "content/Translator.h"
#include "windows/ICbOnOpenWindow.h"
#include "windows/IServiceModalWindow.h"

namespace {

// Puts one entry's text and picture into the story window when this very
// request opens. Carried with the request, not left on the window, so that
// several entries queued for the same window each show their own story.
class CbFillStoryWindow final : public ICbOnOpenWindow {
public:
    CbFillStoryWindow(std::weak_ptr<IServiceModalWindow> modals, const SugetItemData& data)
        : modals_(std::move(modals)), data_(data) {}

    void onOpen() override {
        auto modals = modals_.lock();
        if (!modals) return;
        auto* translator = Translator::getInstance();
        if (!data_.getText().empty())
            modals->loadDeferredScrollText(data_.getModal(), data_.getPathText(), translator->t(data_.getText()));
        // A picture may differ by language, so its path is a text key too.
        if (!data_.getSrc().empty())
            modals->loadTextureToSprite(data_.getModal(), data_.getPathSrc(), translator->t(data_.getSrc()));
    }

private:
    std::weak_ptr<IServiceModalWindow> modals_;
    SugetItemData data_;
};

}  // namespace

void SugetItemData::apply(const std::shared_ptr<IServiceModalWindow>& modals) const {
    if (!modals) return;
    modals->putInQueue(modal_, modalData_, std::make_shared<CbFillStoryWindow>(modals, *this));
}
