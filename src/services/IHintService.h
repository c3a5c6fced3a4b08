#pragma once

#include <string>

// Texts for the loading screens.
class IHintService {
public:
    virtual ~IHintService() = default;
    // A translated hint picked at random; empty when there are none.
    virtual std::string getRandomHint() const = 0;
};
