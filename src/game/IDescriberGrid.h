#pragma once

// How a grid entry tells its grid that it left its cell.
class IDescriberGrid {
public:
    virtual ~IDescriberGrid() = default;
    virtual void notifyThatGreedBecameFree(int index) = 0;
};
