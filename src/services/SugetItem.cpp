#include "services/SugetItem.h"

#include "windows/IServiceModalWindow.h"

void SugetItem::applySuget(const std::shared_ptr<IServiceModalWindow>& modals) const {
    if (!modals) return;
    for (const auto& item : items_) item.apply(modals);
    modals->sendRequestToModalController("DIARY_MODAL", "last");
    modals->putInQueue("DIARY_MODAL", "MODAL_DIARY_DATA");
}
