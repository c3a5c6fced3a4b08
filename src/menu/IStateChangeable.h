#pragma once

#include "menu/TypeStatePanel.h"

// A panel that can switch what it shows in place.
class IStateChangeable {
public:
    virtual ~IStateChangeable() = default;
    virtual void changeState(TypeStatePanel state) = 0;
};
