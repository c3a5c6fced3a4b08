#pragma once

#include <string>

// The stored open flag of each location.
class DbLocationStatus {
public:
    static DbLocationStatus* getInstance();
    bool isLocationOpen(const std::string& id) const;
    // Writes the flag and forces the store to disk.
    void setLocationIsOpen(const std::string& id, bool flag);

private:
    DbLocationStatus() = default;
};
