#pragma once

#include <memory>
#include <string>

#include "core/GameFacts.h"

class IStrategyBtn;

// The card after a lost round (the time-out offers declined): the objects
// found of the total and the location's stars, with "Menu" (back to the
// menu, nothing recorded) and "Try again" (the same location at its usual
// energy cost). Its cross is "Menu" too.
class LossCard {
public:
    static constexpr const char* kWindow = facts::window::kLossCard;
    static constexpr const char* kData = facts::data::kLossCard;
    static constexpr const char* kFoundText = "txt_found";
    static constexpr const char* kStars = "stars";

    // Queues the card for `locationId` with these answers.
    static void open(int found, int total, const std::string& locationId, std::shared_ptr<IStrategyBtn> menu,
                     std::shared_ptr<IStrategyBtn> tryAgain);
    // "Found 5 of 8", in the current language.
    static std::string foundText(int found, int total);
};
