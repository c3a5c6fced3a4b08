#pragma once

#include <memory>

#include "core/ITimer.h"
#include "services/IListenerUserState.h"

class BaseFormatter;
class IUserService;

namespace engine {
class Node;
namespace ui {
class Text;
}
}  // namespace engine

// The countdown to the next energy unit in the header. It is only a
// display: it restarts at 120 seconds whenever the energy changes, for any
// reason, and reads 00 : 00 while the energy is at its maximum. The
// regeneration itself runs elsewhere on the same ticks.
class MenuTimer final : public ITimer, public IListenerUserState {
public:
    static constexpr float kSecondsPerUnit = 120.f;

    MenuTimer();
    ~MenuTimer() override;
    // Places "energy_timer" at the top middle of the screen and takes its
    // text "txt" for the countdown.
    void init(engine::Node* root);
    // Places it again for the current screen (after a resize).
    void place();
    void onTick(float count) override;
    void onChange(bool animated, TypeUserData kind) override;

    float getCountdown() const { return countdown_; }

private:
    engine::Node* timer_ = nullptr;
    engine::ui::Text* text_ = nullptr;
    float countdown_ = kSecondsPerUnit;
    std::shared_ptr<IUserService> user_;
    std::shared_ptr<BaseFormatter> formatter_;
};
