#pragma once

// Told when a window opens and closes. Windows hold their listeners weakly.
class IListenerModal {
public:
    virtual ~IListenerModal() = default;
    virtual void onOpen() = 0;
    virtual void onClose() = 0;
};
