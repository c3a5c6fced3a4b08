/*
 * Declares a final implementation of the constant-data interface: five const getters that take no
 * arguments.
 */
#pragma once

#include "core/IServiceConstantData.h"

class ServiceConstantData final : public IServiceConstantData {
public:
    int getGameTime() const override;
    float getTimeAnimationMonet() const override;
    int getAddTimeOnUsingTimer() const override;
    int getCountStepForUpdate() const override;
    int getMaxMissOnLocation() const override;
};
