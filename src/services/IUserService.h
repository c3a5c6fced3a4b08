#pragma once

#include <memory>

#include "services/TypeCurrency.h"
#include "services/TypeTool.h"

class IListenerUserState;

// The player's coins, crystals, energy and tool counts. Every value lives in
// the stored settings; every change notifies the player-data listeners.
class IUserService {
public:
    virtual ~IUserService() = default;
    virtual int getEnergy() const = 0;
    virtual int getMonet() const = 0;
    virtual int getCountCurrencyByType(TypeCurrency type) const = 0;
    // No bounds: callers check affordability first.
    virtual void addCountCurrencyByType(TypeCurrency type, int delta, bool animated) = 0;
    virtual void addEnergy(int delta) = 0;
    virtual void addMonet(int delta) = 0;
    virtual void addListener(const std::shared_ptr<IListenerUserState>& listener) = 0;
    virtual int getCommonStar() const = 0;
    virtual int getMaxEnergy() const = 0;
    virtual int getCountTooolByType(TypeTool tool) const = 0;
    virtual void addCountTooolByType(TypeTool tool, int delta) = 0;
    virtual void enterBackground() = 0;
    virtual void enterForeground() = 0;
    // Clamped to getMaxEnergy().
    virtual void addEnergy(int delta, bool animated) = 0;
    virtual void addMonet(int delta, bool animated) = 0;
    virtual void addCountTooolByType(TypeTool tool, int delta, bool animated) = 0;
};
