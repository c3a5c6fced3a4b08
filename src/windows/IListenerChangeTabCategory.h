#pragma once

#include "services/Category.h"

// A window with category tabs (the store, the inventory): show a category.
class IListenerChangeTabCategory {
public:
    virtual ~IListenerChangeTabCategory() = default;
    virtual void onChange(Category category) = 0;
};
