#pragma once

#include <map>
#include <string>

// location id → (star count → energy factor).
class EnergyForPassLocation {
public:
    using Table = std::map<std::string, std::map<int, float>>;

    EnergyForPassLocation() = default;
    explicit EnergyForPassLocation(Table values) : values_(std::move(values)) {}

    // The factor for exactly that star count; 0 when absent.
    float getEnergyForPassLocationOnStar(const std::string& id, int star) const;
    const Table& getTable() const { return values_; }

private:
    Table values_;
};
