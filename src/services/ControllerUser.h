#pragma once

#include <memory>
#include <vector>

#include "engine/core/ListenerList.h"
#include "services/TypeCurrency.h"
#include "services/TypeTool.h"
#include "services/TypeUserData.h"

class IListenerUserState;
class ListenerTimer;

// Front of the stored player data: reads and writes the keys, owns the
// energy-regeneration timer and the player-data listeners.
class ControllerUser {
public:
    static ControllerUser* getInstance();
    ~ControllerUser();
    ControllerUser(const ControllerUser&) = delete;
    ControllerUser& operator=(const ControllerUser&) = delete;

    int getEnergy() const;
    // False when the store refused the value (it logs why).
    [[nodiscard]] bool setEnergy(int value);
    int getCurrency(TypeCurrency type) const;
    [[nodiscard]] bool setCurrency(TypeCurrency type, int value);
    int getCountToolsByType(TypeTool tool) const;
    void setCountTools(TypeTool tool, int value, bool animated);

    void addListener(const std::shared_ptr<IListenerUserState>& listener);
    // Calls every live listener in registration order, dropping dead ones.
    // Inside a StoredChange the call waits until the change is committed.
    void notify(bool animated, TypeUserData kind);

    const std::shared_ptr<ListenerTimer>& getListenerTimer() const { return timer_; }

private:
    ControllerUser();
    void notifyNow(bool animated, TypeUserData kind);

    std::shared_ptr<ListenerTimer> timer_;
    engine::ListenerList<IListenerUserState> listeners_;
};
