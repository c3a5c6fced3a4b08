/*
 * Quits the app through the engine's device layer when the press ends.
 */
#include "menu/CommandQuitApp.h"

#include "engine/platform/Device.h"

void CommandQuitApp::onPressEnded() { engine::Device::quit(); }
