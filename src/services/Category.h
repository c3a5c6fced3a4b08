#pragma once

#include <string>

// Tab of the store and the inventory.
enum class Category { TOOLS = 0, ENERGY = 1 };

class CategoryHelper {
public:
    // Only the exact text "ENERGY" is the energy tab; everything else is tools.
    static Category getCategoryFromString(const std::string& text) {
        return text == "ENERGY" ? Category::ENERGY : Category::TOOLS;
    }
};
