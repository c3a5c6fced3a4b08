/*
 * Fetches a window's data set by id and replaces the command behind one of its buttons.
 */
#include "game/WindowDataButtons.h"

#include "core/ServiceLocator.h"
#include "core/DataModals.h"
#include "core/IServiceDefaultModalData.h"

namespace window_data {

DataModals byId(const std::string& id) {
    if (auto defaults = ServiceLocator::Instance()->getServiceDefaultData())
        return defaults->getDataModalsById(id);
    return {};
}

void setButton(DataModals& data, const std::string& path, std::shared_ptr<IStrategyBtn> command) {
    // The title is copied out before the entry is written again under the same path; a path
    // without an entry gets an empty title.
    std::string title;
    auto it = data.getBtnHandlers().find(path);
    if (it != data.getBtnHandlers().end()) title = it->second.text;
    data.addBtnHandlers(path, ItemForBtn(std::move(command), std::move(title)));
}

}  // namespace window_data
