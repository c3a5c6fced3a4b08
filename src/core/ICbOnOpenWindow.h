#pragma once

// Runs once, when a queued window request is actually opened.
class ICbOnOpenWindow {
public:
    virtual ~ICbOnOpenWindow() = default;
    virtual void onOpen() = 0;
};
