#pragma once

#include <memory>

class IView;

// What object views report to.
class IController {
public:
    virtual ~IController() = default;
    // The button of `view`'s object was released on.
    virtual void onClick(std::shared_ptr<IView> view) = 0;
    // Chooses the objects and starts the clock.
    virtual void onInitGame() = 0;
};
