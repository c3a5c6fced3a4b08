/*
 * Pairs a pack's name with the coins and crystals it grants; ListenerIAP matches the name exactly
 * and skips a currency whose amount is zero.
 */
#pragma once

#include <string>

// One configured currency pack.
class BuyItemMapped {
public:
    BuyItemMapped(std::string name, int awardCoin, int awardCrystall)
        : name_(std::move(name)), awardCoin_(awardCoin), awardCrystall_(awardCrystall) {}
    const std::string& getName() const { return name_; }
    int getAwardCoin() const { return awardCoin_; }
    int getAwardCrystall() const { return awardCrystall_; }

private:
    std::string name_;
    int awardCoin_;
    int awardCrystall_;
};
