#pragma once

#include "engine/core/Geometry.h"

namespace engine::ui {
class ListView;
}

// One entry of the menu list on screen. The menu builds every panel first
// and then hands each the list, in menu order: a panel adds its own items
// (a spacer and the panel itself) to the end of the list.
class IMenuItemPanel {
public:
    virtual ~IMenuItemPanel() = default;
    virtual void init(engine::ui::ListView* list, const engine::Size& panelSize) = 0;
};
