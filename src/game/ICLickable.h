#pragma once

// Run when a grid cell's button is released.
class ICLickable {
public:
    virtual ~ICLickable() = default;
    virtual void onClick() = 0;
};
