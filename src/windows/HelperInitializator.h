#pragma once

// The parts of the window wiring that the location store, the bank
// invitation and the reward windows need.
class HelperInitializator {
public:
    // Controller, crystal counter and close button of "STORE_LOCATION".
    static void initStoreLocation();
    // The "Bank" button of "BANK_INVITE".
    static void initInviteBankWindow();
    // The close sounds of the reward windows.
    static void initAudio();
};
