#pragma once

#include "core/IUtilsService.h"

// Random draws come from the engine's one shared generator, so seeding it
// makes a whole run reproducible.
class UtilsService final : public IUtilsService {
public:
    std::string generateRandomString(int count) const override;
    int getRandomInt(int a, int b) const override;
    std::map<int, bool> getActiveAndFakeIndexes(int total, int active) const override;
};
