#pragma once

#include <memory>
#include <string>

class IListenerUpdate;

// Counts a number from start to end in a few steps on the engine scheduler,
// telling the listener at each step.
class Updater {
public:
    explicit Updater(std::weak_ptr<IListenerUpdate> listener);
    ~Updater();
    Updater(const Updater&) = delete;
    Updater& operator=(const Updater&) = delete;

    // Restarts the animation.
    void init(int start, int end);

    int getStart() const { return start_; }
    int getEnd() const { return end_; }
    int getStep() const { return step_; }
    int getCurrent() const { return current_; }
    const std::string& getKey() const { return key_; }

private:
    void onStep();

    std::weak_ptr<IListenerUpdate> listener_;
    int start_ = 0;
    int end_ = 0;
    int step_ = 0;
    int current_ = 0;
    std::string key_;
};
