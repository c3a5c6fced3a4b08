#pragma once

#include <memory>
#include <string>

class DataModals;
class IStrategyBtn;

namespace window_data {

// The default data set `id` (empty when the registry has none).
DataModals byId(const std::string& id);
// Puts `command` on the button at `path`, keeping the title the set gives it.
void setButton(DataModals& data, const std::string& path, std::shared_ptr<IStrategyBtn> command);

}  // namespace window_data
