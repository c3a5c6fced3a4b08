#pragma once

// Told when sound is switched on or off.
class IListenerAudio {
public:
    virtual ~IListenerAudio() = default;
    virtual void onEnable() = 0;
    virtual void onDisable() = 0;
};
