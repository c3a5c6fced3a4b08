#pragma once

#include <map>
#include <string>

// location id → (star count → value). Only an exact star key counts.
class ContainerWithMapIdAndStarToInt {
public:
    using Table = std::map<std::string, std::map<int, int>>;

    ContainerWithMapIdAndStarToInt() = default;
    explicit ContainerWithMapIdAndStarToInt(Table values) : values_(std::move(values)) {}

    // 0 when the id or that star is absent.
    int getValue(const std::string& id, int star) const;
    const Table& getTable() const { return values_; }

private:
    Table values_;
};
