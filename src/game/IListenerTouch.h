#pragma once

// Told when the pan-and-zoom layer saw a tap that no button took.
class IListenerTouch {
public:
    virtual ~IListenerTouch() = default;
    virtual void onTouchFire() = 0;
};
