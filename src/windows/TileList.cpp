/*
 * Measures pictures and builds the horizontal list and its gaps, so that lists made from the same
 * pictures get the same layout.
 */
#include "windows/TileList.h"

#include "engine/scene/Sprite.h"
#include "engine/ui/ScrollView.h"

engine::Size TileList::measure(const std::string& picture) {
    auto sprite = engine::Sprite::create(picture);
    return sprite ? sprite->getContentSize() : engine::Size{};
}

std::shared_ptr<engine::ui::ListView> TileList::create(const engine::Size& area, const engine::Size& tile) {
    auto list = engine::ui::ListView::create();
    list->setDirection(engine::ui::ScrollView::Direction::HORIZONTAL);
    list->setBounceEnabled(true);
    list->setScrollBarEnabled(false);
    list->setTouchEnabled(true);
    // Tiles scrolled past the list's edges are neither drawn nor touchable.
    list->setClippingEnabled(true);
    // Exactly one tile high, so the list holds a single row; an area 1000 wide gives a list 875
    // wide.
    list->setContentSize({kListWidthShare * area.width, tile.height});
    list->setPosition({0.f, 0.f});
    return list;
}

void TileList::addSpacer(engine::ui::ListView& list, const engine::Size& tile) {
    auto spacer = engine::Node::create();
    // A tile 300 wide gets a gap of 10. The spacer is a list item itself, so it counts in item
    // indices.
    spacer->setContentSize({tile.width / 30.f, tile.height});
    list.pushBackCustomItem(spacer);
}
