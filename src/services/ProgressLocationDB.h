#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/ListenerList.h"

class IListenerProgressLocation;

// Stored stars and points per location, and their listeners.
class ProgressLocationDB {
public:
    static ProgressLocationDB* getInstance();

    int getCountStarByLocation(const std::string& id) const;
    int getCountPointProgressByLocation(const std::string& id) const;
    // Write, read back, then notify (after the commit inside a StoredChange).
    void setCountStar(const std::string& id, int value);
    void setCountPointProgressByLocation(const std::string& id, int value);
    void addListener(const std::shared_ptr<IListenerProgressLocation>& listener);

private:
    ProgressLocationDB() = default;
    engine::ListenerList<IListenerProgressLocation> listeners_;
};
