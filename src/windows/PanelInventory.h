#pragma once

#include <memory>

#include "core/GameFacts.h"
#include "engine/core/Geometry.h"
#include "services/IListenerUserState.h"

namespace engine::ui {
class ListView;
class Text;
}  // namespace engine::ui
class ProductDescription;

// One tile of the inventory's list: a tool the player owns, with its name,
// picture and count. Touching the picture describes the tool, or offers to
// use an energy tool the player can use. The count follows the player's tool
// counts while the inventory is open and the tile's list is still shown; a
// list that has left the scene ignores changes.
class PanelInventory final : public IListenerUserState, public std::enable_shared_from_this<PanelInventory> {
public:
    static constexpr const char* kWindow = facts::window::kInventory;

    PanelInventory(std::shared_ptr<ProductDescription> description, int count)
        : description_(std::move(description)), count_(count) {}

    void init(const std::shared_ptr<engine::ui::ListView>& list, const engine::Size& tileSize);
    void onClick();
    void onChange(bool animated, TypeUserData kind) override;

    engine::ui::Text* getCountText() const { return countText_.get(); }

private:
    std::weak_ptr<engine::ui::ListView> list_;
    std::shared_ptr<ProductDescription> description_;
    int count_;
    std::shared_ptr<engine::ui::Text> countText_;
};
