#pragma once

#include <string>

// What opens one diary entry.
struct DemandItem {
    DemandItem() = default;
    DemandItem(std::string sugetId, bool isOpen, std::string starOnLocationId, int starOnLocationValue,
               std::string canOpenLocationId, bool canOpen, bool last = false)
        : sugetId(std::move(sugetId)),
          isOpen(isOpen),
          starOnLocationId(std::move(starOnLocationId)),
          starOnLocationValue(starOnLocationValue),
          canOpenLocationId(std::move(canOpenLocationId)),
          canOpen(canOpen),
          last(last) {}

    std::string sugetId;
    bool isOpen = false;             // open from the start
    std::string starOnLocationId;    // opens at exactly this many stars here
    int starOnLocationValue = 0;
    std::string canOpenLocationId;   // opens once this location is open
    bool canOpen = false;            // opens unconditionally
    bool last = false;
};
