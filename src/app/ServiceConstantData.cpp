/*
 * Returns fixed numbers; Updater divides the 1.0 animation time by the 10 steps, giving 0.1 per
 * tick.
 */
#include "app/ServiceConstantData.h"

int ServiceConstantData::getGameTime() const { return 120; }
float ServiceConstantData::getTimeAnimationMonet() const { return 1.0f; }
int ServiceConstantData::getAddTimeOnUsingTimer() const { return 59; }
int ServiceConstantData::getCountStepForUpdate() const { return 10; }
int ServiceConstantData::getMaxMissOnLocation() const { return 10; }
