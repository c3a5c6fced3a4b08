#pragma once

#include <memory>

#include "services/SoldItem.h"

// One store entry: `count` tools of a type for the sold item's price.
class ProductInStore {
public:
    ProductInStore(TypeTool tool, int count, std::shared_ptr<SoldItem> soldItem)
        : tool_(tool), count_(count), soldItem_(std::move(soldItem)) {}

    TypeTool getTypeTool() const { return tool_; }
    int getCount() const { return count_; }
    // Empty when the entry has no price.
    const std::shared_ptr<SoldItem>& getSoldItem() const { return soldItem_; }

private:
    TypeTool tool_;
    int count_;
    std::shared_ptr<SoldItem> soldItem_;
};
