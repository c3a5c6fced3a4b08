#pragma once

#include <memory>

#include "engine/core/Geometry.h"
#include "services/ProductStoreData.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

// One tile of the store's list: a product's name, picture, count, price,
// description and buy button. A purchase the player cannot pay opens the
// bank invitation; a paid one plays the coin sound and sends a copy of the
// picture up from the tile.
class PanelStore : public std::enable_shared_from_this<PanelStore> {
public:
    static constexpr const char* kCoinSound = "music/effects/coin_effect.mp3";
    static constexpr const char* kBuyNormal = "modals/store/images/buy_button.png";
    static constexpr const char* kBuyPressed = "modals/store/images/buy_button_on.png";

    explicit PanelStore(ProductStoreData product) : product_(std::move(product)) {}

    // Adds the spacer and the tile to the list.
    void init(engine::ui::ListView& list, const engine::Size& tileSize);
    void onClick();

    engine::Node* getTile() const { return tile_.get(); }
    const ProductStoreData& getProduct() const { return product_; }

private:
    void addText(const engine::Size& tile);
    void addButton(const engine::Size& tile);
    void addCountAndPrice(const engine::Size& tile);
    void addDescription(const engine::Size& tile);
    void addTxtCount(const engine::Size& tile);
    void addBtnBuy(const engine::Size& tile);
    void playAnimationBuy();

    std::shared_ptr<engine::Node> tile_;
    engine::Vec2 picturePosition_;
    ProductStoreData product_;
    float pictureWidth_ = 0.f;
};
