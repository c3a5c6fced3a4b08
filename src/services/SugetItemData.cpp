#include "services/SugetItemData.h"

#include "core/ServiceLocator.h"
#include "content/Translator.h"
#include "core/DataModalWindow.h"
#include "core/IServiceDefaultModalData.h"
#include "core/IServiceModalWindow.h"

void SugetItemData::apply(const std::shared_ptr<IServiceModalWindow>& modals) const {
    if (!modals) return;
    // The story travels with its own request, so several entries queued for
    // the same window each open with their own text and picture.
    auto defaults = ServiceLocator::Instance()->getServiceDefaultData();
    DataModals data = defaults ? defaults->getDataModalsById(modalData_) : DataModals{};
    auto* translator = Translator::getInstance();
    if (!text_.empty()) data.addScrollHandlers(pathText_, translator->t(text_));
    // A picture may differ by language, so its path is a text key too.
    if (!src_.empty()) data.addSpriteHandlers(pathSrc_, translator->t(src_));
    modals->putInQueue(modal_, std::make_shared<DataModalWindow>(data));
}
