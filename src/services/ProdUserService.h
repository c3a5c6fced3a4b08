#pragma once

#include <map>

#include "services/IUserService.h"

// The player data service. Keeps only the star → factor table of the
// user-service file; everything else is read from the stored settings at
// each call.
class ProdUserService final : public IUserService {
public:
    explicit ProdUserService(std::map<int, float> koefMaxEnergyByStar);

    int getEnergy() const override;
    int getMonet() const override;
    int getCountCurrencyByType(TypeCurrency type) const override;
    void addCountCurrencyByType(TypeCurrency type, int delta, bool animated) override;
    void addEnergy(int delta) override;
    void addMonet(int delta) override;
    void addListener(const std::shared_ptr<IListenerUserState>& listener) override;
    int getCommonStar() const override;
    int getMaxEnergy() const override;
    int getCountTooolByType(TypeTool tool) const override;
    void addCountTooolByType(TypeTool tool, int delta) override;
    void enterBackground() override;
    void enterForeground() override;
    void addEnergy(int delta, bool animated) override;
    void addMonet(int delta, bool animated) override;
    void addCountTooolByType(TypeTool tool, int delta, bool animated) override;

    const std::map<int, float>& getTable() const { return koefMaxEnergyByStar_; }

private:
    std::map<int, float> koefMaxEnergyByStar_;
};
