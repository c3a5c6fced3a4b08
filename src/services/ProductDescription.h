#pragma once

#include <string>

#include "services/Category.h"
#include "services/TypeTool.h"

// One tool as the tools file describes it.
class ProductDescription {
public:
    ProductDescription(TypeTool type, std::string sprite, float priceKoef, std::string describe, std::string id,
                       int countDefault, Category category)
        : type_(type),
          sprite_(std::move(sprite)),
          priceKoef_(priceKoef),
          describe_(std::move(describe)),
          id_(std::move(id)),
          countDefault_(countDefault),
          category_(category) {}

    TypeTool getTypeTool() const { return type_; }
    const std::string& getSprite() const { return sprite_; }
    float getPriceKoef() const { return priceKoef_; }
    const std::string& getDescribe() const { return describe_; }
    // Text key of the display name; also the suffix of the count's stored key.
    const std::string& getId() const { return id_; }
    int getCountDefault() const { return countDefault_; }
    Category getCategory() const { return category_; }

private:
    TypeTool type_;
    std::string sprite_;
    float priceKoef_;
    std::string describe_;
    std::string id_;
    int countDefault_;
    Category category_;
};
