/*
 * Receives star and point changes per location; ProgressLocationDB sends values read back from the
 * store.
 */
#pragma once

#include <string>

class IListenerProgressLocation {
public:
    virtual ~IListenerProgressLocation() = default;
    virtual void onChangeCountStar(const std::string& id, int countStar) = 0;
    virtual void onChangeCountPoint(const std::string& id, int countPoint, int previousPoint) = 0;
};
