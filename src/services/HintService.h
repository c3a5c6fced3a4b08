#pragma once

#include <string>
#include <vector>

#include "services/IHintService.h"

class HintService final : public IHintService {
public:
    // Text keys in the order of the hints file.
    explicit HintService(std::vector<std::string> keys) : keys_(std::move(keys)) {}
    std::string getRandomHint() const override;
    const std::vector<std::string>& getKeys() const { return keys_; }

private:
    std::vector<std::string> keys_;
};
