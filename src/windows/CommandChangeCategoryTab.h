#pragma once

#include <memory>

#include "services/Category.h"
#include "core/IStrategyBtn.h"

class IListenerChangeTabCategory;

// A category tab button: tells its window's controller, while it exists,
// to show the category.
class CommandChangeCategoryTab final : public BaseStrategyBtn {
public:
    CommandChangeCategoryTab(Category category, const std::shared_ptr<IListenerChangeTabCategory>& controller)
        : category_(category), controller_(controller) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override;

private:
    Category category_;
    std::weak_ptr<IListenerChangeTabCategory> controller_;
};
