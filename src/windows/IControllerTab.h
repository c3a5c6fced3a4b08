#pragma once

#include "services/Category.h"

// Shows the list of one category in a window with category tabs.
class IControllerTab {
public:
    virtual ~IControllerTab() = default;
    virtual void onSelect(Category category) = 0;
};
