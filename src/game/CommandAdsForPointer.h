#pragma once

#include <memory>

#include "game/ActorOnCloseModal.h"
#include "core/IStrategyBtn.h"

// Hands a window's outcome back to the pointer button: leaving the bank
// opened from the pointer's offer comes back to that offer.
class CommandAdsForPointer final : public BaseStrategyBtn {
public:
    explicit CommandAdsForPointer(const std::shared_ptr<ActorOnCloseModal>& actor) : actor_(actor) {}
    using BaseStrategyBtn::onPressEnded;
    void onPressEnded() override {
        if (auto actor = actor_.lock()) actor->onOk();
    }

private:
    std::weak_ptr<ActorOnCloseModal> actor_;
};
