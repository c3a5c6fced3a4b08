/*
 * Locks the weak controller for the length of the call and hands it to HelperControllerLocStore
 * together with the tool.
 */
#include "windows/CommandLocationStoreHook.h"

#include "core/IGameController.h"
#include "windows/HelperControllerLocStore.h"

void CommandLocationStoreHook::onPressEnded() {
    if (auto controller = controller_.lock()) HelperControllerLocStore::initForEndGame(tool_, controller);
}
