#pragma once

#include <string>
#include <vector>

#include "content/SpriteDto.h"

// One hidden object of a location with its possible placements.
class HoObjectDto {
public:
    // `positions` must not be empty (the loader rejects an object without one).
    HoObjectDto(std::string name, std::string equalSprite, std::string realSprite, std::vector<SpriteDto> positions)
        : name_(std::move(name)),
          equalSprite_(std::move(equalSprite)),
          text_(name_),
          realSprite_(std::move(realSprite)),
          positions_(std::move(positions)) {}

    // Name of the object's node in the location layout.
    const std::string& getName() const { return name_; }
    // Picture of the object in the panel of objects to find.
    const std::string& getEqualSprite() const { return equalSprite_; }
    // Caption key of the object (its name).
    const std::string& getText() const { return text_; }
    const std::string& getRealSprite() const { return realSprite_; }
    const std::vector<SpriteDto>& getPositions() const { return positions_; }

    const SpriteDto& getDtoSprite() const { return positions_.front(); }
    // Index of the last placement.
    int getCountPositions() const { return static_cast<int>(positions_.size()) - 1; }
    // Placement n, or the first placement when there is no such index.
    const SpriteDto& getDtoSpriteByPos(int n) const {
        if (n < 0 || n > getCountPositions()) return positions_.front();
        return positions_[static_cast<size_t>(n)];
    }

private:
    std::string name_;
    std::string equalSprite_;
    std::string text_;
    std::string realSprite_;
    std::vector<SpriteDto> positions_;
};
