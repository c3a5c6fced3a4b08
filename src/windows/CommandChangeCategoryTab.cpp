/*
 * Passes the button's category to a weakly held controller, if it still exists.
 */
#include "windows/CommandChangeCategoryTab.h"

#include "windows/IListenerChangeTabCategory.h"

void CommandChangeCategoryTab::onPressEnded() {
    if (auto controller = controller_.lock()) controller->onChange(category_);
}
