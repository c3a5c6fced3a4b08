#pragma once

#include "core/ICbOnOpenWindow.h"

// The callback of a request that needs nothing done when it opens.
class NullCbOnOpenWindow final : public ICbOnOpenWindow {
public:
    void onOpen() override {}
};
