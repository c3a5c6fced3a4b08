#pragma once

// Receives the steps of a counter animation.
class IListenerUpdate {
public:
    virtual ~IListenerUpdate() = default;
    virtual void updateData(int start, int current, int end, int step) = 0;
};
