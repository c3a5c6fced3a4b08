#pragma once

#include "services/TypeUserData.h"

// Told about every change of the player's coins, crystals, energy and tools.
class IListenerUserState {
public:
    virtual ~IListenerUserState() = default;
    virtual void onChange(bool animated, TypeUserData kind) = 0;
};
