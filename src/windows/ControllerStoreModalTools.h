/*
 * Declares the store tab command, which keeps its area, button and category from construction and
 * rebuilds its list and tiles at each press.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/GameFacts.h"
#include "engine/core/Geometry.h"
#include "services/Category.h"
#include "core/IStrategyBtn.h"

namespace engine::ui {
class ListView;
}
class PanelStore;

// One tab of the store ("STORE_MODAL"): selects its tab button and puts a
// fresh list of the category's products into "container".
class ControllerStoreModalTools final : public BaseStrategyBtn {
public:
    static constexpr const char* kWindow = facts::window::kStore;

    ControllerStoreModalTools(const engine::Size& area, std::shared_ptr<IStrategyBtn> reset, std::string tabButton,
                              std::string onTexture, Category category);
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

    // A reference to the live vector: the next press clears and refills it.
    const std::vector<std::shared_ptr<PanelStore>>& getTiles() const { return tiles_; }

private:
    std::shared_ptr<engine::ui::ListView> createList();

    engine::Size area_;
    std::shared_ptr<engine::ui::ListView> list_;
    // Never null: the constructor puts a NullStrategyBtn in place of a missing reset.
    std::shared_ptr<IStrategyBtn> reset_;
    std::vector<std::shared_ptr<PanelStore>> tiles_;
    std::string tabButton_;
    std::string onTexture_;
    Category category_;
};
